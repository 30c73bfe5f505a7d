# Run after a test program is built (cmake -P): lists its cases and writes
# the CTest script that registers them (see oxlin_module_tests).
#
#   -D PROGRAM=<test program>  -D CTEST_FILE=<script written>
#   -D RESULTS=<case results folder>  -D CASE_RUNNER=<cmake/test_case.sh>
#   -D WORKING_DIR=<folder>  -D TIMEOUT=<seconds per case>
#   -D BATCH_TIMEOUT=<seconds per batch>  -D FIXTURE=<fixture name>
#
# Each case is a CTest test named as gtest_discover_tests names it
# ("Suite.Case", "Prefix/Suite.Case/value", "Suite.Case<type>"); each suite
# is also a batch test "<program>:<suite>" that runs all its cases in one
# process and leaves their verdicts in RESULTS; the case tests wait for their
# batch and report its verdict, or run their case alone when there is none
# (run by name, a case the batch left out, a batch that crashed).

execute_process(
  COMMAND "${PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIR}"
  TIMEOUT 120
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the cases of ${PROGRAM} failed (${result}):\n${listing}${errors}")
endif()

get_filename_component(program_name "${PROGRAM}" NAME)

# Arguments in bracket quotes, so no name or path is read as CMake syntax.
function(quoted out)
  set(text "")
  foreach(word IN LISTS ARGN)
    string(APPEND text " [==[${word}]==]")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
set(suite "")
set(suite_cases "")

macro(flush_suite)
  if(suite_cases)
    set(batch "${program_name}:${suite}")
    quoted(command "${PROGRAM}" "--gtest_filter=${suite}.*" "--oxlin_case_results=${RESULTS}")
    quoted(name "${batch}")
    string(APPEND script "add_test(${name}${command})\n")
    quoted(props WORKING_DIRECTORY "${WORKING_DIR}" TIMEOUT "${BATCH_TIMEOUT}" FIXTURES_REQUIRED "${FIXTURE}"
           LABELS batch)
    string(APPEND script "set_tests_properties(${name} PROPERTIES${props})\n")
    foreach(case IN LISTS suite_cases)
      quoted(case_name "${case}")
      quoted(depends DEPENDS "${batch}")
      string(APPEND script "set_tests_properties(${case_name} PROPERTIES${depends})\n")
    endforeach()
  endif()
  set(suite_cases "")
endmacro()

foreach(line IN LISTS lines)
  if(line STREQUAL "" OR line MATCHES "^Running main")
    continue()
  endif()
  if(NOT line MATCHES "^  ")
    flush_suite()
    # "Suite." or "Prefix/Suite/0.  # TypeParam = int"
    string(REGEX REPLACE "\\.( *#.*)?$" "" suite "${line}")
    set(pretty_suite "${suite}")
    set(type_parameter "")
    if(line MATCHES "# TypeParam = (.*)$")
      set(type_parameter "<${CMAKE_MATCH_1}>")
      string(REGEX REPLACE "/[0-9]+$" "" pretty_suite "${suite}")
    endif()
  else()
    string(STRIP "${line}" entry)
    # "Case" or "Case/0  # GetParam() = 4"
    string(REGEX REPLACE " +#.*" "" case "${entry}")
    set(pretty_case "${case}")
    if(entry MATCHES "#.*GetParam\\(\\) = (.*)$")
      string(REGEX REPLACE "/[0-9]+$" "/${CMAKE_MATCH_1}" pretty_case "${case}")
    endif()
    set(test_name "${pretty_suite}.${pretty_case}${type_parameter}")
    quoted(name "${test_name}")
    quoted(command "${CASE_RUNNER}" "${RESULTS}" "${PROGRAM}" "${suite}.${case}")
    string(APPEND script "add_test(${name}${command})\n")
    quoted(props WORKING_DIRECTORY "${WORKING_DIR}" TIMEOUT "${TIMEOUT}" SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
           FIXTURES_REQUIRED "${FIXTURE}")
    string(APPEND script "set_tests_properties(${name} PROPERTIES${props})\n")
    if(suite MATCHES "^DISABLED_" OR case MATCHES "^DISABLED_")
      string(APPEND script "set_tests_properties(${name} PROPERTIES DISABLED TRUE)\n")
    else()
      list(APPEND suite_cases "${test_name}")
    endif()
  endif()
endforeach()
flush_suite()

file(WRITE "${CTEST_FILE}" "${script}")
