# The layer rules that the build's include folders cannot state (ctest -R layers); the
# rest is kept by the build itself (cmake/BwLayers.cmake, ctest -R layer_includes):
#   - windows (src/<sub>/ui, src/widgets, src/print/qt, src/app) include nothing of the
#     table engine (xbase/): they reach tables through the data module (data/) and the
#     data-aware controls (data/ui), the one window layer that binds to the engine;
#   - the core (src/xbase, src/<sub>/ outside ui/) includes no Qt header.
# Run as: cmake -DSRC=<source dir>/src -P CheckLayers.cmake
if(NOT SRC)
  message(FATAL_ERROR "SRC not given")
endif()

set(problems "")
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
foreach(rel IN LISTS files)
  file(STRINGS ${SRC}/${rel} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  string(REGEX MATCH "^[^/]+" top "${rel}")
  set(window FALSE)
  if(rel MATCHES "^[^/]+/ui/" OR rel MATCHES "^print/qt/" OR top STREQUAL "widgets" OR top STREQUAL "app")
    set(window TRUE)
  endif()
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" inc "${line}")
    if(window AND inc MATCHES "^xbase/" AND NOT rel MATCHES "^data/ui/")
      list(APPEND problems "${rel}: includes ${inc} (windows reach tables through data/)")
    endif()
    if(NOT window AND NOT top STREQUAL "cli" AND (inc MATCHES "^Q[A-Za-z]*$" OR inc MATCHES "^Qt[A-Za-z]*/"))
      list(APPEND problems "${rel}: includes ${inc} (the core includes no Qt)")
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Layer rules broken:\n  ${text}")
endif()
message(STATUS "Layer rules kept (${SRC})")
