# Run by CTest (see TestSuites.cmake): lists the suites of one test program and adds one test
# per suite, or per test for a value-parameterised suite. The list is made again only when
# the program (or this script) is newer than it. Inputs: tt_program, tt_list, tt_directory,
# tt_environment, tt_cmake.

get_filename_component(tt_name "${tt_program}" NAME_WE)
if(NOT EXISTS "${tt_program}")
  # Not built yet: one test that fails and says so.
  add_test("${tt_name}_NOT_BUILT" "${tt_name}_NOT_BUILT")
  return()
endif()

if(NOT EXISTS "${tt_list}" OR "${tt_program}" IS_NEWER_THAN "${tt_list}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${tt_list}")
  execute_process(COMMAND "${tt_program}" --gtest_list_tests
                  WORKING_DIRECTORY "${tt_directory}" TIMEOUT 60
                  OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    # One failing test that says why; no list is kept, so the next run lists again.
    add_test("${tt_name}_CANNOT_LIST_ITS_TESTS" "${tt_cmake}" -E echo
             "${tt_program} --gtest_list_tests failed (${status}): ${listing_errors}")
    set_tests_properties("${tt_name}_CANNOT_LIST_ITS_TESTS" PROPERTIES WILL_FAIL TRUE)
    return()
  endif()
    # Only names matter here; brackets and semicolons in printed parameters would confuse
    # CMake's lists.
    string(REGEX REPLACE "[][;]" "_" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(content "")
    set(suite "")
    set(suite_added FALSE)
    # A whole suite, or one parameterised instance, as one test. The instances walk content
    # (levels, shards of level lists) and are the slow ones: a higher cost makes CTest start
    # them first when it has no timings of an earlier run yet (a fresh clone), so that no long
    # test is left running alone at the end.
    macro(tt_add name filter cost)
      string(APPEND content
             "add_test([==[${name}]==] [==[${tt_program}]==] [==[--gtest_filter=${filter}]==])\n"
             "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY "
             "[==[${tt_directory}]==] ENVIRONMENT [==[${tt_environment}]==] COST ${cost})\n")
    endmacro()
    foreach(line IN LISTS lines)
      if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( +#.*)?$")
        set(suite "${CMAKE_MATCH_1}")
        set(suite_added FALSE)
        if(suite MATCHES "^DISABLED_")
          set(suite "")
        endif()
      elseif(suite AND line MATCHES "^  ([A-Za-z0-9_/]+)( +#.*)?$")
        set(test "${CMAKE_MATCH_1}")
        if(line MATCHES "  # GetParam\\(\\) = ")
          if(NOT test MATCHES "^DISABLED_")
            tt_add("${suite}.${test}" "${suite}.${test}" 10)
          endif()
        elseif(NOT suite_added)
          tt_add("${suite}" "${suite}.*" 1)
          set(suite_added TRUE)
        endif()
      endif()
    endforeach()
    file(WRITE "${tt_list}" "${content}")
endif()
include("${tt_list}")
