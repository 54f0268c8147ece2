# Shows that the build keeps the layers apart (ctest -R layer_includes): a scratch source
# file that includes one header is compiled with the flags the build gives a layer's own
# files (taken from compile_commands.json), and must fail when the header lies above or
# beside the layer, and compile when it lies below.
# Run as: cmake -DSRC=<source dir>/src -DBUILD=<build dir> -DUI=ON|OFF -P CheckLayerIncludes.cmake
if(NOT BUILD OR NOT SRC)
  message(FATAL_ERROR "SRC and BUILD must be given")
endif()

# layer | included header | whether it compiles
set(cases
  "print|data/Tdmod.h|no"                    # the printing core is below the data module
  "data|entries/EntryRules.h|no"             # a subsystem is above the data module
  "data|xbase/Table.h|yes"
  "entries|catalogue/Catalogue.h|no"         # the catalogue builds on the entries
  "setup|reports/Lists.h|no"
  "catalogue|entries/EntryRules.h|yes"
  "cli|catalogue/Catalogue.h|yes")
if(UI)
  list(APPEND cases
    "data|data/ui/FieldLink.h|no"            # no window in the core
    "data/ui|widgets/CommandTable.h|no"      # the shared window pieces build on data/ui
    "print/qt|widgets/Thelpform.h|no"
    "widgets|labels/Labels.h|no"             # shared pieces know no subsystem
    "setup/ui|entries/ui/EntryPanel.h|no"    # one subsystem's windows, not another's
    "setup/ui|reports/Lists.h|yes"           # ... but any logic below them
    "entries/ui|app/MainMenu.h|no"           # nothing includes the main window
    "cli|widgets/CommandTable.h|no")         # the command-line tool has no windows
endif()

# compile_commands.json as CMake writes it: one "command" line, then its "file" line.
file(STRINGS ${BUILD}/compile_commands.json lines REGEX "^  \"(directory|command|file)\": ")
set(commands "")
foreach(line IN LISTS lines)
  if(line MATCHES "^  \"directory\": \"(.*)\",?$")
    set(dir "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  \"command\": \"(.*)\",?$")
    set(command "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  \"file\": \"(.*)\",?$")
    set(file "${CMAKE_MATCH_1}")
    # The first file of each folder of src/ stands for its layer.
    string(LENGTH "${SRC}/" prefix)
    string(SUBSTRING "${file}" 0 ${prefix} start)
    string(SUBSTRING "${file}" ${prefix} -1 rel)
    if(start STREQUAL "${SRC}/" AND rel MATCHES "^(.+)/[^/]+\\.cpp$")
      string(REPLACE "/" "_" key "${CMAKE_MATCH_1}")
      if(NOT DEFINED command_${key})
        set(command_${key} "${command}")
        set(dir_${key} "${dir}")
      endif()
    endif()
  endif()
endforeach()

set(scratchDir ${BUILD}/layer-scratch)
file(REMOVE_RECURSE ${scratchDir})
file(MAKE_DIRECTORY ${scratchDir})
set(problems "")
set(n 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 layer)
  list(GET parts 1 header)
  list(GET parts 2 expected)
  string(REPLACE "/" "_" key "${layer}")
  if(NOT DEFINED command_${key})
    list(APPEND problems "no compile command of a file in src/${layer}")
    continue()
  endif()
  math(EXPR n "${n} + 1")
  set(scratch ${scratchDir}/scratch${n}.cpp)
  file(WRITE ${scratch} "#include \"${header}\"\n")
  # The layer's command, its JSON escapes undone, compiling the scratch file for syntax only.
  string(REPLACE "\\\"" "\"" command "${command_${key}}")
  string(REPLACE "\\\\" "\\" command "${command}")
  separate_arguments(args UNIX_COMMAND "${command}")
  set(compile "")
  set(skip FALSE)
  foreach(arg IN LISTS args)
    if(skip)
      set(skip FALSE)
    elseif(arg STREQUAL "-o" OR arg STREQUAL "-c")
      set(skip TRUE)
    elseif(NOT arg MATCHES "^-M")
      list(APPEND compile "${arg}")
    endif()
  endforeach()
  execute_process(COMMAND ${compile} -fsyntax-only ${scratch}
                  WORKING_DIRECTORY "${dir_${key}}" RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
  if(expected STREQUAL "yes" AND NOT status EQUAL 0)
    list(APPEND problems "src/${layer} cannot include ${header}, which is below it:\n${err}")
  elseif(expected STREQUAL "no")
    if(status EQUAL 0)
      list(APPEND problems "src/${layer} can include ${header}, which is not below it")
    elseif(NOT err MATCHES "${header}: No such file or directory")
      list(APPEND problems "src/${layer} including ${header} fails for another reason:\n${err}")
    endif()
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Layers not kept by the build:\n  ${text}")
endif()
message(STATUS "${n} includes tried: those running up or sideways do not compile")
