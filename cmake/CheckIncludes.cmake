# The order of the layers, checked on every #include of src/ (the test IncludeOrder):
#   cmake -DSOURCE_DIR=<src> -P cmake/CheckIncludes.cmake
#
# logic:  common < platform < engine < the features (search draws broadcast tools3 tools2 shell)
# ui:     platform/ui < shell/ui (the frame, the models, the shell's windows) < the features'
#         ui/ (engine/ui too) < app
# A feature's files use the logic below it; its ui/ also uses shell (whose windows show shell
# types), platform/ui and shell/ui, never another feature or its ui/. Logic folders hold no Qt.
# A new folder goes into this table before it may include anything.

cmake_minimum_required(VERSION 3.25)

set(features search draws broadcast tools3 tools2 shell)

set(uses_common common)
set(uses_platform common platform)
set(uses_engine common platform engine)
foreach(feature IN LISTS features)
  set(uses_${feature} common platform engine ${feature})
endforeach()
set(uses_platform/ui common platform platform/ui)
set(uses_shell/ui common platform engine shell platform/ui shell/ui)
foreach(feature engine search draws broadcast tools3 tools2)
  set(uses_${feature}/ui common platform engine shell ${feature} platform/ui shell/ui ${feature}/ui)
endforeach()
set(folders common platform engine ${features} platform/ui shell/ui)
foreach(feature engine search draws broadcast tools3 tools2)
  list(APPEND folders ${feature}/ui)
endforeach()
set(uses_app ${folders} app)
list(APPEND folders app)

# The folder of a path relative to src/ ("draws/ui/DrawUpdater.h" -> "draws/ui").
function(folder_of path out)
  if(path MATCHES "^([^/]+)/ui/")
    set(${out} "${CMAKE_MATCH_1}/ui" PARENT_SCOPE)
  elseif(path MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(SORT files)
set(faults "")
foreach(file IN LISTS files)
  folder_of(${file} folder)
  if(NOT folder IN_LIST folders)
    string(APPEND faults "\nsrc/${file}: the folder ${folder} is not in the table of cmake/CheckIncludes.cmake")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(header ${CMAKE_MATCH_1})
      folder_of(${header} used)
      if(used STREQUAL "" OR NOT used IN_LIST folders)
        continue()  # not a header of src/ (a moc file, a file beside this one)
      endif()
      if(NOT used IN_LIST uses_${folder})
        string(REPLACE ";" " " allowed "${uses_${folder}}")
        string(APPEND faults "\nsrc/${file}: #include \"${header}\": ${folder} may use only ${allowed}")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*(/[^>]*)?)>")
      set(header ${CMAKE_MATCH_1})
      if(NOT folder MATCHES "/ui$|^app$")
        string(APPEND faults "\nsrc/${file}: #include <${header}>: ${folder} is logic and holds no Qt")
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  message(NOTICE "Includes against the order of the layers:${faults}")
  message(FATAL_ERROR "See the table in cmake/CheckIncludes.cmake.")
endif()
list(LENGTH files count)
message(STATUS "The includes of ${count} files follow the order of the layers.")
