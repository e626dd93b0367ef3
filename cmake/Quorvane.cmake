# Shared helpers for the folders' CMakeLists.

# The plug-in's code, one object library linked both into libquorvane.so
# (which the host loads) and into the tests. Folders add their sources to it.
add_library(quorvane_objects OBJECT)
target_include_directories(quorvane_objects PUBLIC ${PROJECT_SOURCE_DIR})

# quorvane_add_test(<name> <sources...>): a GoogleTest program registered with CTest.
# Tests whose name starts with test_load get only the host: they load the
# plug-in library with dlopen, as a user's host does.
function(quorvane_add_test name)
  add_executable(${name} ${ARGN})
  quorvane_unity(${name})
  if(name MATCHES "^test_load")
    target_link_libraries(${name} PRIVATE qhost GTest::gtest GTest::gtest_main GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE quorvane_objects qhost GTest::gtest GTest::gtest_main GTest::gmock)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    QUORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUORVANE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QUORVANE_RESOURCES=${PROJECT_SOURCE_DIR}/resources")
endfunction()
include(GoogleTest)
