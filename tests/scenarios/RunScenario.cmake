# Runs one scenario for ctest on its own copy of the demo database:
#   cmake -DHOST=<ss_host> -DSCRIPT=<file> -DTEMPLATE=<demo db> -DWORK=<folder>
#         [-DMUST_FAIL=ON] -P RunScenario.cmake
# The copy and the scenario's screenshots go to WORK, emptied first. With
# MUST_FAIL the scenario must fail, and its message match the regular
# expression its first line gives ("# fails: <regex>").
#
#   cmake -DHISDB=<hisdb> -DTEMPLATE=<demo db> -P RunScenario.cmake
# makes the demo database the scenarios copy (afresh each run).

if(HISDB)
  file(REMOVE "${TEMPLATE}")
  execute_process(COMMAND "${HISDB}" --init "${TEMPLATE}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "hisdb --init ${TEMPLATE} failed (${status})")
  endif()
  return()
endif()

if(NOT HOST OR NOT SCRIPT OR NOT TEMPLATE OR NOT WORK)
  message(FATAL_ERROR "usage: cmake -DHOST=... -DSCRIPT=... -DTEMPLATE=... -DWORK=... -P RunScenario.cmake")
endif()
if(NOT EXISTS "${TEMPLATE}")
  message(FATAL_ERROR "no demo database ${TEMPLATE}: run the scenarios.demo_database test first")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY_FILE "${TEMPLATE}" "${WORK}/hospital.db")

set(ENV{QT_QPA_PLATFORM} offscreen)
# The demo staff's password, as a hospital's smoke test would pass its operator's.
set(ENV{SS_HOST_PASSWORD} demo)
execute_process(COMMAND "${HOST}" --script "${SCRIPT}" --db "${WORK}/hospital.db"
                WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")

if(NOT MUST_FAIL)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the scenario failed (exit ${status})")
  endif()
  return()
endif()
file(STRINGS "${SCRIPT}" first LIMIT_COUNT 1 ENCODING UTF-8)
if(NOT first MATCHES "^# fails: (.+)$")
  message(FATAL_ERROR "${SCRIPT} must say on its first line how it fails: # fails: <regex>")
endif()
set(EXPECT_FAILURE "${CMAKE_MATCH_1}")
if(status EQUAL 0)
  message(FATAL_ERROR "the scenario passed, but it was to fail with: ${EXPECT_FAILURE}")
endif()
if(NOT status EQUAL 1)
  message(FATAL_ERROR "ss_host ended with ${status}, not with a failing scenario (1)")
endif()
if(NOT "${errors}" MATCHES "${EXPECT_FAILURE}")
  message(FATAL_ERROR "the failure does not match: ${EXPECT_FAILURE}")
endif()
