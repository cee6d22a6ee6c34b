# Warnings apply to our own targets only, never to the system headers we include.
function(quill_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
endfunction()

# One static library per layer; its sources are every .cpp below the folder, so that adding a
# file to a module needs no edit here.
function(quill_add_library target dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/CMakeFiles/")
  if(sources)
    add_library(${target} STATIC ${sources})
    quill_target_warnings(${target})
  else()
    add_library(${target} INTERFACE)
  endif()
endfunction()

# The visibility keyword a target's usage requirements take (INTERFACE while a layer is empty).
function(quill_usage_keyword target out)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(${out} INTERFACE PARENT_SCOPE)
  else()
    set(${out} PUBLIC PARENT_SCOPE)
  endif()
endfunction()

# One test executable per source folder keeps links small and lets CTest run folders in parallel.
function(quill_add_test_suite target dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  quill_target_warnings(${target})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QUILL_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
endfunction()
