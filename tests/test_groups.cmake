# Run by CTest before it runs anything (a TEST_INCLUDE_FILES script): lists the cases of a
# GoogleTest program and adds one test per group of at most GROUP_SIZE cases of one suite, run
# together in one process. Starting the sanitizer build costs far more than most cases, and
# the cases of a suite share their fixture's kind of state; AllTestsInOneProcess shows that no
# case leans on a fresh process anyway.
#
# In: GROUP_PROGRAM (the executable), GROUP_LAUNCHER (the command it runs under, a list),
# GROUP_SIZE, GROUP_DIRECTORY (where it runs).
cmake_policy(VERSION 3.25)
execute_process(COMMAND ${GROUP_LAUNCHER} ${GROUP_PROGRAM} --gtest_list_tests
    OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors RESULT_VARIABLE listed
    WORKING_DIRECTORY ${GROUP_DIRECTORY})
get_filename_component(program_name ${GROUP_PROGRAM} NAME)
if(NOT listed EQUAL 0)
    # A program that cannot list its cases fails as a test, rather than passing as none.
    add_test(${program_name}.ListsItsCases ${GROUP_LAUNCHER} ${GROUP_PROGRAM} --gtest_list_tests)
    return()
endif()

set(suite "")
set(cases "")
set(part 0)

# Adds the gathered cases of the suite as one test; a suite in parts numbers them.
macro(add_group last)
    list(LENGTH cases count)
    if(count GREATER 0)
        math(EXPR part "${part} + 1")
        if(part EQUAL 1 AND ${last})
            set(name "${suite}")
            set(filter "${suite}.*")
        else()
            set(name "${suite}:${part}")
            list(TRANSFORM cases PREPEND "${suite}.")
            string(JOIN ":" filter ${cases})
        endif()
        add_test("${name}" ${GROUP_LAUNCHER} ${GROUP_PROGRAM} "--gtest_filter=${filter}"
            --gtest_brief=1)
        # The larger groups start first, so the last ones to finish are small.
        set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY ${GROUP_DIRECTORY}
            COST ${count})
        set(cases "")
    endif()
endmacro()

string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+)\\.( .*)?$")
        add_group(TRUE)
        set(suite "${CMAKE_MATCH_1}")
        set(part 0)
    elseif(line MATCHES "^  ([^ ]+)")
        list(APPEND cases "${CMAKE_MATCH_1}")
        list(LENGTH cases count)
        if(count EQUAL GROUP_SIZE)
            add_group(FALSE)
        endif()
    endif()
endforeach()
add_group(TRUE)
