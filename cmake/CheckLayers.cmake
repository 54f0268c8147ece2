# Checks which folder may include which, as a test (ctest -R layers):
#   - only src/app includes app/ (the main window is the top; nothing depends on it);
#   - a subsystem's windows (src/<sub>/ui) include no other subsystem's windows: what
#     windows share lives in src/widgets, src/data/ui and src/print/qt;
#   - src/widgets, src/data/ui and src/print/qt include no subsystem's windows;
#   - the core (src/xbase, src/<sub>/ outside ui/) includes no Qt and no window;
#   - src/cli includes no window (its printouts draw through src/print/qt).
# Run as: cmake -DSRC=<source dir>/src -DSUBSYSTEMS="data;print;..." -P CheckLayers.cmake
if(NOT SRC)
  message(FATAL_ERROR "SRC not given")
endif()

set(problems "")
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
foreach(rel IN LISTS files)
  file(STRINGS ${SRC}/${rel} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  string(REGEX MATCH "^[^/]+" top "${rel}")
  set(inUi FALSE)
  if(rel MATCHES "^[^/]+/ui/" OR rel MATCHES "^print/qt/" OR top STREQUAL "widgets" OR top STREQUAL "app")
    set(inUi TRUE)
  endif()
  set(shared FALSE)
  if(rel MATCHES "^data/ui/" OR rel MATCHES "^print/qt/" OR top STREQUAL "widgets")
    set(shared TRUE)
  endif()
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" inc "${line}")
    if(inc MATCHES "^app/" AND NOT top STREQUAL "app")
      list(APPEND problems "${rel}: includes ${inc} (only src/app may include app/)")
    endif()
    if(inc MATCHES "^([^/]+)/ui/")
      set(other ${CMAKE_MATCH_1})
      if(NOT other STREQUAL "data")
        if(shared)
          list(APPEND problems "${rel}: includes ${inc} (shared window pieces include no subsystem's windows)")
        elseif(rel MATCHES "^([^/]+)/ui/" AND NOT CMAKE_MATCH_1 STREQUAL other)
          list(APPEND problems "${rel}: includes ${inc} (a subsystem's windows include no other subsystem's windows)")
        endif()
      endif()
    endif()
    if(top STREQUAL "cli")
      if(inc MATCHES "/ui/" OR inc MATCHES "^widgets/" OR inc MATCHES "^app/")
        list(APPEND problems "${rel}: includes ${inc} (the command-line tool includes no window)")
      endif()
    elseif(NOT inUi)
      if(inc MATCHES "^Q[A-Za-z]*$" OR inc MATCHES "^Qt[A-Za-z]*/" OR inc MATCHES "/ui/" OR inc MATCHES "^widgets/"
         OR inc MATCHES "^print/qt/" OR inc MATCHES "^app/")
        list(APPEND problems "${rel}: includes ${inc} (core code includes no Qt and no window)")
      endif()
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Layer rules broken:\n  ${text}")
endif()
message(STATUS "Layer rules kept (${SRC})")
