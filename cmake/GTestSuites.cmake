# Run after a test program is built (cmake -P), when TANVIRO_TEST_PER_SUITE is on:
# lists the program's GoogleTest cases and writes CTEST_FILE, which registers one
# CTest test per suite, named <program>:<suite>, that runs the suite's cases in one
# process. The cases of one suite then share a process (and its start, which is
# slow under the sanitizers); cases that need a process of their own stand in a
# suite of their own.
#
# Variables: PROGRAM (the built program), LAUNCHER (the words put in front of it,
# joined by "|"; may be empty), LABEL, CASE_TIMEOUT (seconds a case may take), WORKING_DIR,
# CTEST_FILE.
foreach(name PROGRAM LABEL CASE_TIMEOUT WORKING_DIR CTEST_FILE)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "GTestSuites.cmake needs ${name}")
  endif()
endforeach()

string(REPLACE "|" ";" LAUNCHER "${LAUNCHER}")
execute_process(
  COMMAND ${LAUNCHER} "${PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIR}"
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${listing}\n${errors}")
endif()

# The listing: "Suite." on a line of its own (a typed suite adds "  # TypeParam = ..."),
# then each case indented by two spaces.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(suite)
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    set(cases_${suite} 0)
    # A disabled suite, or one whose every case is disabled (below), runs nothing: it is left out.
    if(NOT suite MATCHES "(^|/)DISABLED_")
      list(APPEND suites "${suite}")
    endif()
  elseif(suite AND line MATCHES "^  ([^ ]+)")
    if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
      math(EXPR cases_${suite} "${cases_${suite}} + 1")
    endif()
  endif()
endforeach()

get_filename_component(program_name "${PROGRAM}" NAME)
set(script "")
foreach(suite IN LISTS suites)
  if(cases_${suite} EQUAL 0)
    continue()
  endif()
  # A case keeps its own time limit: the suite may take that of all its cases.
  math(EXPR timeout "${CASE_TIMEOUT} * ${cases_${suite}}")
  set(test "${program_name}:${suite}")
  set(command "")
  foreach(part IN LISTS LAUNCHER)
    string(APPEND command " [==[${part}]==]")
  endforeach()
  string(APPEND script
    "add_test([==[${test}]==]${command} [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${test}]==] PROPERTIES LABELS [==[${LABEL}]==] TIMEOUT ${timeout}"
    " ENVIRONMENT QT_QPA_PLATFORM=offscreen WORKING_DIRECTORY [==[${WORKING_DIR}]==])\n")
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
