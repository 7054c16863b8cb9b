# Fails when a logic file includes a folder above its own. Run by the build (see
# src/CMakeLists.txt) with
#   SOURCE_DIR  the src/ folder
#   LAYERS      the logic folders from bottom to top, ","-separated
#   STAMP       the file touched when every include is allowed
# A folder may include its own files and those of every folder below it. The windows
# (<folder>/ui/, platform/qt/) are not checked here: they sit on top of all logic.
string(REPLACE "," ";" LAYERS "${LAYERS}")
set(position 0)
foreach(folder IN LISTS LAYERS)
  set(layer_of_${folder} ${position})
  math(EXPR position "${position} + 1")
endforeach()

set(violations "")
file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder})
    continue()
  endif()
  if(NOT DEFINED layer_of_${folder})
    string(APPEND violations "\n  src/${folder}/ is not in the layer table (src/CMakeLists.txt)")
    continue()
  endif()
  file(GLOB sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^#include \"[^/\"]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^/\"]+)/.*" "\\1" target "${line}")
      if(NOT DEFINED layer_of_${target} OR layer_of_${target} GREATER layer_of_${folder})
        file(RELATIVE_PATH name ${SOURCE_DIR}/.. ${source})
        string(APPEND violations "\n  ${name}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "An include reaches a folder above its own layer:${violations}\n"
                      "Layers from bottom to top: ${LAYERS}")
endif()
file(TOUCH ${STAMP})
