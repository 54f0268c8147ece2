# Checks that every window class has a header of its own named after it, as a test
# (ctest -R window_files). A window class is one derived from QDialog or QMainWindow, or
# from another window class (AddressLabelWindow and the label windows derived from it).
# Small widgets (panels, option pairs, lists) may share a header; windows may not.
# Run as: cmake -DSRC=<source dir>/src -P CheckWindowFiles.cmake
cmake_policy(SET CMP0057 NEW)
if(NOT SRC)
  message(FATAL_ERROR "SRC not given")
endif()

file(GLOB_RECURSE headers RELATIVE ${SRC} ${SRC}/*.h)
set(declared "")   # "header|class|base" for every class with a public base
foreach(rel IN LISTS headers)
  file(STRINGS ${SRC}/${rel} lines
       REGEX "^[ \t]*class[ \t]+[A-Za-z0-9_]+[ \t]*(final[ \t]*)?:[ \t]*public[ \t]+[A-Za-z0-9_:]+")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE
           "^[ \t]*class[ \t]+([A-Za-z0-9_]+)[ \t]*(final[ \t]*)?:[ \t]*public[ \t]+([A-Za-z0-9_:]+).*" "\\1|\\3"
           pair "${line}")
    string(REGEX REPLACE "^([^|]+)\\|(.*::)?([A-Za-z0-9_]+)$" "\\1|\\3" pair "${pair}")
    list(APPEND declared "${rel}|${pair}")
  endforeach()
endforeach()

# The window classes: QDialog and QMainWindow, then whatever derives from a window class.
set(windows QDialog QMainWindow)
set(grown TRUE)
while(grown)
  set(grown FALSE)
  foreach(entry IN LISTS declared)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 1 name)
    list(GET parts 2 base)
    if(base IN_LIST windows AND NOT name IN_LIST windows)
      list(APPEND windows ${name})
      set(grown TRUE)
    endif()
  endforeach()
endwhile()

set(problems "")
set(seen "")
foreach(entry IN LISTS declared)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 rel)
  list(GET parts 1 name)
  list(GET parts 2 base)
  if(NOT base IN_LIST windows)
    continue()
  endif()
  get_filename_component(stem ${rel} NAME_WE)
  if(NOT stem STREQUAL name)
    list(APPEND problems "${rel}: holds the window ${name} (a window's header is named after it: ${name}.h)")
  endif()
  if(rel IN_LIST seen)
    list(APPEND problems "${rel}: holds more than one window (one window class per file)")
  endif()
  list(APPEND seen ${rel})
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Window files broken:\n  ${text}")
endif()
list(LENGTH seen count)
message(STATUS "Window files kept: ${count} windows, each in a header of its own (${SRC})")
