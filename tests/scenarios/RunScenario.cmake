# Runs one scenario for ctest on its own copy of the demo database:
#   cmake -DHOST=<ss_host> -DSCRIPT=<file> -DTEMPLATE=<demo db> -DWORK=<folder>
#         [-DMUST_FAIL=ON] -P RunScenario.cmake
# The copy and the scenario's screenshots go to WORK, emptied first. With
# MUST_FAIL the scenario must fail, and its message match the regular
# expression its first line gives ("# fails: <regex>").
#
#   cmake -DHISDB=<hisdb> -DTEMPLATE=<demo db> -P RunScenario.cmake
# makes the demo database the scenarios copy (afresh each run) and checks it.
#
# With -DCREATEDB=<createdb> -DDROPDB=<dropdb> both run on the PostgreSQL test server that
# SS_TEST_PG names (a conninfo): TEMPLATE is then the name of the demo
# database there, and each scenario gets a copy of it named after WORK's
# last folder. Without SS_TEST_PG they are skipped.

if(CREATEDB)
  if("$ENV{SS_TEST_PG}" STREQUAL "")
    message("skipped: SS_TEST_PG names no PostgreSQL test server (./run test starts one)")
    return()
  endif()
  set(server "$ENV{SS_TEST_PG}")
  if(HISDB)
    set(database "${TEMPLATE}")
    set(copy_from "")
  else()
    get_filename_component(database "${WORK}" NAME)
    set(database "ss_scenario_${database}")
    set(copy_from --template "${TEMPLATE}")
  endif()
  execute_process(COMMAND "${DROPDB}" --maintenance-db "${server}" --if-exists "${database}" RESULT_VARIABLE status)
  if(status EQUAL 0)
    execute_process(COMMAND "${CREATEDB}" --maintenance-db "${server}" ${copy_from} "${database}" RESULT_VARIABLE status)
  endif()
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot make the database ${database} on the test server")
  endif()
  # A later keyword of a conninfo overrides an earlier one.
  set(location "${server} dbname=${database}")
endif()

# The demo database, then hisdb's check of what it made.
if(HISDB)
  if(NOT CREATEDB)
    file(REMOVE "${TEMPLATE}")
    set(location "${TEMPLATE}")
  endif()
  foreach(step --init --check)
    execute_process(COMMAND "${HISDB}" ${step} "${location}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "hisdb ${step} ${location} failed (${status})")
    endif()
  endforeach()
  return()
endif()

if(NOT HOST OR NOT SCRIPT OR NOT TEMPLATE OR NOT WORK)
  message(FATAL_ERROR "usage: cmake -DHOST=... -DSCRIPT=... -DTEMPLATE=... -DWORK=... -P RunScenario.cmake")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(NOT CREATEDB)
  if(NOT EXISTS "${TEMPLATE}")
    message(FATAL_ERROR "no demo database ${TEMPLATE}: run the scenarios.demo_database test first")
  endif()
  file(COPY_FILE "${TEMPLATE}" "${WORK}/hospital.db")
  set(location "${WORK}/hospital.db")
endif()

set(ENV{QT_QPA_PLATFORM} offscreen)
# The demo staff's password, as a hospital's smoke test would pass its operator's.
set(ENV{SS_HOST_PASSWORD} demo)
execute_process(COMMAND "${HOST}" --script "${SCRIPT}" --db "${location}"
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
