# Warnings apply to our own targets only, never to the system headers we include.
function(quill_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
endfunction()

# One test executable per source folder keeps links small and lets CTest run folders in parallel.
# quill_add_test_suite(<target> <dir> LINKS <target>... [EXCLUDE <subdir>...] [DISPLAY])
# DISPLAY marks a suite that opens windows or audio: its tests carry the label "display" and run
# without the sanitizers' leak check (tests/support/LeakCheckOff.cpp says why).
function(quill_add_test_suite target dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "DISPLAY" "" "LINKS;EXCLUDE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  foreach(sub ${arg_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${dir}/${sub}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  quill_target_warnings(${target})
  target_link_libraries(${target} PRIVATE ${arg_LINKS} quill_isolated_home GTest::gtest
    GTest::gtest_main GTest::gmock)
  set(labels "")
  if(arg_DISPLAY)
    target_link_libraries(${target} PRIVATE quill_sdl_suite_options)
    set(labels display)
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES
    ENVIRONMENT "QUILL_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp" LABELS "${labels}")
endfunction()
