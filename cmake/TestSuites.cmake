# One CTest test per GoogleTest suite: a test program runs once per suite
# (--gtest_filter=Suite.*), not once per test. Under the sanitisers, starting a test program
# costs 0.1-0.2 s of CPU; a thousand tests spent minutes of CI just starting. The tests of a
# suite share their fixture and are usually alike in cost, so a suite is the unit to run.
#
# Exception: each instance of a value-parameterised suite stays its own CTest test. Those are
# the tests that walk content (one per shipped level, one per shard of a level list); they are
# the slow ones, and one process for all of them would leave a single core working at the end
# of a run.
#
# The suites are listed when CTest starts (as gtest_discover_tests' PRE_TEST mode does), so a
# new test or suite needs no CMake change. To run one test of a suite, run its program with
# --gtest_filter=Suite.Test (README, "Tests").

# tt_test_suites(TARGET WORKING_DIRECTORY dir ENVIRONMENT var=value...)
function(tt_test_suites target)
  cmake_parse_arguments(ARG "" "WORKING_DIRECTORY" "ENVIRONMENT" ${ARGN})
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  file(GENERATE OUTPUT "${base}_suites_include.cmake" CONTENT
"set(tt_program [==[$<TARGET_FILE:${target}>]==])
set(tt_list [==[${base}_suites.cmake]==])
set(tt_directory [==[${ARG_WORKING_DIRECTORY}]==])
set(tt_environment [==[${ARG_ENVIRONMENT}]==])
set(tt_cmake [==[${CMAKE_COMMAND}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/ListTestSuites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_suites_include.cmake")
endfunction()
