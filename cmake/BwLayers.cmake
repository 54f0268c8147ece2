# The program is built in layers: one static library per folder of src/, declared lowest
# first in src/CMakeLists.txt with the folders it uses:
#
#   bw_layer(entries USES data)                  src/entries/*.cpp        -> bw_entries
#   bw_layer(entries/ui QT USES entries widgets) src/entries/ui/*.cpp     -> bw_entries_ui
#
# A folder may use only folders declared before it, so the layers can form no circle.
# Each library links the libraries of the folders it uses, and compiles against an include
# folder of its own that holds only the headers it may see: its own folder's and those of
# every folder below it through USES,
#
#   build/layers/<layer>/include/<folder>/<Header>.h -> src/<folder>/<Header>.h
#
# so that an include of a folder above or beside it ("entries/ui/..." in src/entries, a
# subsystem's window in another subsystem's windows, a window in the core) fails to
# compile. The folders' headers are links, made when CMake configures; a new header (or
# folder) is picked up by the next build, which configures again by itself.
#
# QT marks a window layer (Qt Widgets); the others build without Qt. A new .cpp in a
# folder needs no edit here; a new folder needs its bw_layer line.

set(BW_LAYERS_DIR ${PROJECT_BINARY_DIR}/layers)

# bw_data_ui for data/ui; xbase keeps its own name.
function(bw_layer_target folder out)
  if(folder STREQUAL "xbase")
    set(${out} xbase PARENT_SCOPE)
  else()
    string(REPLACE "/" "_" name "${folder}")
    set(${out} bw_${name} PARENT_SCOPE)
  endif()
endfunction()

# Gives target the include folder <view> that shows exactly the headers of folders.
function(bw_layer_view target view folders)
  set(root ${BW_LAYERS_DIR}/${view}/include)
  set(wanted "")
  foreach(folder IN LISTS folders)
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src/${folder}
         ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
    foreach(h IN LISTS headers)
      set(link ${root}/${folder}/${h})
      list(APPEND wanted ${link})
      if(NOT IS_SYMLINK ${link})
        get_filename_component(dir ${link} DIRECTORY)
        file(MAKE_DIRECTORY ${dir})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder}/${h} ${link} SYMBOLIC)
      endif()
    endforeach()
  endforeach()
  # Links of headers that were removed or of folders no longer used go.
  file(GLOB_RECURSE present LIST_DIRECTORIES false ${root}/*)
  foreach(link IN LISTS present)
    if(NOT link IN_LIST wanted)
      file(REMOVE ${link})
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${root})
endfunction()

# The folders a layer sees: its own and, through USES, every one below it.
function(bw_layer_closure uses out)
  set(folders "")
  foreach(used IN LISTS uses)
    get_property(declared GLOBAL PROPERTY BW_LAYER_FOLDERS_${used} SET)
    if(NOT declared)
      message(FATAL_ERROR "bw_layer: ${used} is used before it is declared (declare the layers lowest first)")
    endif()
    get_property(below GLOBAL PROPERTY BW_LAYER_FOLDERS_${used})
    list(APPEND folders ${below})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# bw_layer(FOLDER [QT] [USES folder...])
function(bw_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 L "QT" "" "USES")
  bw_layer_target(${folder} target)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  # A folder's main.cpp is its program's, built beside the library (bw_layer_program).
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(L_QT)
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
    list(APPEND sources ${headers})
  endif()
  add_library(${target} STATIC ${sources})
  foreach(used IN LISTS L_USES)
    bw_layer_target(${used} usedTarget)
    target_link_libraries(${target} PUBLIC ${usedTarget})
  endforeach()
  if(L_QT)
    target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
    set_property(GLOBAL APPEND PROPERTY BW_WINDOW_LAYERS ${folder})
  else()
    set_property(GLOBAL APPEND PROPERTY BW_CORE_LAYERS ${folder})
  endif()
  bw_layer_closure("${L_USES}" below)
  set(folders ${folder} ${below})
  set_property(GLOBAL PROPERTY BW_LAYER_FOLDERS_${folder} ${folders})
  string(REPLACE "/" "_" view "${folder}")
  bw_layer_view(${target} ${view} "${folders}")
  # The top folders, for the test programs (tests/<folder>).
  string(REGEX MATCH "^[^/]+" top "${folder}")
  get_property(tops GLOBAL PROPERTY BW_FOLDERS)
  if(NOT top IN_LIST tops)
    set_property(GLOBAL APPEND PROPERTY BW_FOLDERS ${top})
  endif()
endfunction()

# An executable that sees the headers of the layers it uses, like a layer of its own.
function(bw_layer_program target view)
  cmake_parse_arguments(PARSE_ARGV 2 L "" "" "USES")
  foreach(used IN LISTS L_USES)
    bw_layer_target(${used} usedTarget)
    target_link_libraries(${target} PRIVATE ${usedTarget})
  endforeach()
  bw_layer_closure("${L_USES}" below)
  bw_layer_view(${target} ${view} "${view};${below}")
endfunction()

# Every source folder (src/<folder> and its ui/ or qt/ subfolder) must be a layer, so that
# a new folder is never left out of the build (or into it without its rules).
function(bw_check_every_folder_is_a_layer)
  file(GLOB_RECURSE cpps RELATIVE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/*.cpp)
  get_property(core GLOBAL PROPERTY BW_CORE_LAYERS)
  get_property(windows GLOBAL PROPERTY BW_WINDOW_LAYERS)
  set(missing "")
  foreach(cpp IN LISTS cpps)
    get_filename_component(folder ${cpp} DIRECTORY)
    if(NOT folder IN_LIST core AND NOT folder IN_LIST windows AND NOT folder MATCHES "^(cli|app)$"
       AND NOT folder STREQUAL "")
      list(APPEND missing src/${folder})
    endif()
  endforeach()
  if(missing)
    list(REMOVE_DUPLICATES missing)
    message(FATAL_ERROR "${missing}: sources in a folder that is no layer; declare it with bw_layer in src/CMakeLists.txt")
  endif()
endfunction()

# The sources of every core layer (the fuzz targets build them again with the fuzzer).
function(bw_collect_logic out)
  get_property(core GLOBAL PROPERTY BW_CORE_LAYERS)
  set(files)
  foreach(folder IN LISTS core)
    if(NOT folder STREQUAL "xbase")
      file(GLOB f CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
      list(APPEND files ${f})
    endif()
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
