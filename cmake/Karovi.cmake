# Every product folder under src/ gives two static libraries:
#   karovi_<folder>     from <folder>/*.cpp     plain C++, never Qt
#   karovi_<folder>_ui  from <folder>/ui/*.cpp  Qt Widgets windows on top of the logic
# Headers are included relative to src/ ("engine/Evaluator.h").
# The libraries reference each other freely; executables link them as one group.

set(KAROVI_FOLDERS common platform engine plays search draws broadcast tools3 tools2 shell)
set(KAROVI_LOGIC_LIBS "")
set(KAROVI_UI_LIBS "")

# A header added after the first build is not handed to moc by CMake 3.25's AUTOMOC on Ninja:
# its autogen step only re-runs for files it already knows. When a target's globbed file list
# changes, drop its autogen stamp so the step runs again.
function(karovi_refresh_autogen target)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen_sources.txt)
  set(previous "")
  if(EXISTS ${list_file})
    file(READ ${list_file} previous)
  endif()
  if(NOT "${previous}" STREQUAL "${ARGN}")
    file(WRITE ${list_file} "${ARGN}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

function(karovi_folder folder)
  file(GLOB logic_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  file(GLOB ui_sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/ui/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/ui/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/ui/*.qrc)
  # Headers are listed so that AUTOMOC sees Q_OBJECT classes.
  add_library(karovi_${folder} STATIC ${logic_sources} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(karovi_${folder} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(karovi_${folder} PUBLIC Threads::Threads)
  add_library(karovi_${folder}_ui STATIC ${ui_sources} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  set_target_properties(karovi_${folder}_ui PROPERTIES AUTOMOC ON AUTORCC ON)
  karovi_refresh_autogen(karovi_${folder}_ui ${ui_sources})
  target_include_directories(karovi_${folder}_ui PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(karovi_${folder}_ui PUBLIC karovi_${folder}
    Qt6::Widgets Qt6::Multimedia Qt6::WebEngineWidgets)
endfunction()

# Link an executable against every library of the program, resolved as one group.
function(karovi_link_all target)
  set(all "")
  foreach(folder IN LISTS KAROVI_FOLDERS)
    list(APPEND all karovi_${folder}_ui karovi_${folder})
  endforeach()
  list(APPEND all karovi_initial_db karovi_doubling_page)
  string(REPLACE ";" "," joined "${all}")
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${joined}>"
    Qt6::Widgets Qt6::Multimedia Qt6::WebEngineWidgets
    PkgConfig::SQLCIPHER PkgConfig::PCRE2 PkgConfig::XCB CURL::libcurl Threads::Threads)
endfunction()

# Link an executable against the logic libraries only (no Qt).
function(karovi_link_logic target)
  set(all "")
  foreach(folder IN LISTS KAROVI_FOLDERS)
    list(APPEND all karovi_${folder})
  endforeach()
  string(REPLACE ";" "," joined "${all}")
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${joined}>"
    PkgConfig::SQLCIPHER PkgConfig::PCRE2 PkgConfig::XCB CURL::libcurl Threads::Threads)
endfunction()
