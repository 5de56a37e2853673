# How a folder is built. Every folder of src/ is one static library, and so is each ui/
# subfolder; every folder of tests/ is one test program. A folder's CMakeLists.txt holds one
# call that names the target, lists its sources and the libraries it uses, and nothing else:
#
#   karovi_library(draws_ui                       # src/draws/ui -> target karovi_draws_ui
#     SOURCES DrawAnnouncer.cpp DrawUpdater.cpp voice.qrc
#     DEPENDS karovi_draws karovi_shell_ui)
#
#   karovi_test(test_draws_ui GUI                 # tests/draws/ui; GUI: Qt offscreen
#     SOURCES DrawUpdaterTest.cpp
#     DEPENDS karovi_draws_ui)
#
# A target links exactly what DEPENDS and PRIVATE name, and what those expose in turn. DEPENDS
# lists the libraries a library's headers expose (they include their headers or name their
# types), PRIVATE those only its sources use. Both follow the layers of
# cmake/CheckIncludes.cmake, which the test IncludeOrder enforces. Every target of ours also
# links karovi_warnings (the top CMakeLists.txt).
# Headers are included relative to src/ ("draws/DrawMerge.h"). A new folder also goes into
# the list of src/CMakeLists.txt or tests/CMakeLists.txt. Libraries whose name ends in _ui,
# and app, run moc and rcc: a class with Q_OBJECT sits in a header beside a .cpp of the same
# name (a header without one is listed in SOURCES itself).

function(karovi_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEPENDS;PRIVATE")
  add_library(karovi_${name} STATIC ${arg_SOURCES})
  # Generated headers (common/DatabasePassword.h, common/Version.h) sit in the build tree.
  target_include_directories(karovi_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
  target_link_libraries(karovi_${name} PUBLIC ${arg_DEPENDS} PRIVATE ${arg_PRIVATE} karovi_warnings)
  if(name MATCHES "_ui$" OR name STREQUAL "app")
    set_target_properties(karovi_${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  endif()
endfunction()

# Compiles `file`, built in the calling folder, into the library that lists `out` as the Qt
# resource :/data/<alias> (resource `name`, for Q_INIT_RESOURCE). `out` receives the sources.
function(karovi_carried_file out name file alias)
  set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc)
  file(CONFIGURE OUTPUT ${qrc} @ONLY CONTENT [[<!DOCTYPE RCC><RCC version="1.0">
<qresource prefix="/data">
  <file alias="@alias@">@file@</file>
</qresource>
</RCC>
]])
  qt6_add_resources(sources ${qrc})
  set_source_files_properties(${sources} PROPERTIES OBJECT_DEPENDS ${file})
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# A module of the program (platform/ui/ProgramModule.h): a Qt plugin, built as
# modules/karovi_<name>.so and carried by everything that links platform/ui, without its debug
# sections, as the resource :/data/modules/karovi_<name>.so (in the library karovi_<name>_carried).
# It links only what DEPENDS names, never a library of src/, whose state it would hold a second
# copy of; it may include header-only interfaces of platform/ui.
function(karovi_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEPENDS")
  add_library(karovi_${name} MODULE ${arg_SOURCES})
  target_include_directories(karovi_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(karovi_${name} PRIVATE ${arg_DEPENDS} karovi_warnings)
  set_target_properties(karovi_${name} PROPERTIES AUTOMOC ON PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/modules)

  set(carried ${CMAKE_CURRENT_BINARY_DIR}/carried/karovi_${name}.so)
  add_custom_command(OUTPUT ${carried}
    COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${carried} $<TARGET_FILE:karovi_${name}>
    DEPENDS karovi_${name}
    COMMENT "Stripping the carried copy of karovi_${name}.so")
  karovi_carried_file(sources karovi_${name} ${carried} modules/karovi_${name}.so)
  add_library(karovi_${name}_carried STATIC ${sources})
  target_link_libraries(karovi_platform_ui PRIVATE karovi_${name}_carried)
endfunction()

function(karovi_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "GUI" "" "SOURCES;DEPENDS")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE karovi_warnings)
  string(REGEX REPLACE "^test_|_ui$" "" label ${name})
  if(arg_GUI)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE karovi_test_support_ui ${arg_DEPENDS})
  else()
    target_link_libraries(${name} PRIVATE karovi_test_main ${arg_DEPENDS})
  endif()
  # The test mains set up their own environment (tests/support/TestEnvironment.h): a list
  # given to gtest_discover_tests as a property value would reach only its first item.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES LABELS ${label})
endfunction()
