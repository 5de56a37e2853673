# The test OtherDefaultPassword: configures a second build with another default database
# password, builds the database check in it and runs it (ShippedDatabaseCheck.cpp).
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... [-DLAUNCHER=ccache] -P OtherDefaultPassword.cmake
set(password "other pw \"7\"\\")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${what} failed:\n${out}")
  endif()
endfunction()

run("Configuring" ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -G Ninja
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER}"
    -DKAROVI_BUILD_BENCH=OFF "-DKAROVI_DEFAULT_DB_PASSWORD=${password}")
run("Building" ${CMAKE_COMMAND} --build ${BUILD_DIR} --target shipped_database_check)
run("The check" ${BUILD_DIR}/tests/app/shipped_database_check ${password})
