# The booster flow from a script: Income2X and Collect1 proposed through the development
# controls, opened from the HUD icon and accepted after a granted video.
# Run with -DQ=<quavelo> -DDIR=<scratch folder>.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")

execute_process(COMMAND "${Q}" --headless --dev --skip-tutorials --frames 900 --data-dir "${DIR}"
                        --script tests/fixtures/boosters/flow.json
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "run failed (${rc}):\n${out}")
endif()
foreach(needle "booster accepted Income2X" "booster accepted Collect1")
  string(FIND "${out}" "${needle}" at)
  if(at LESS 0)
    message(FATAL_ERROR "no \"${needle}\" in:\n${out}")
  endif()
endforeach()
string(REGEX MATCHALL "collect paid [0-9.e+]+" paid "${out}")
list(LENGTH paid n)
# Ten minutes of the continent's income of 1 per second.
if(NOT n EQUAL 1 OR NOT paid STREQUAL "collect paid 600")
  message(FATAL_ERROR "expected exactly one \"collect paid 600\", got ${paid}:\n${out}")
endif()

execute_process(COMMAND "${Q}" save dump "${DIR}/Continent_continent_1.dat"
                RESULT_VARIABLE rc OUTPUT_VARIABLE dump ERROR_VARIABLE dump)
string(JSON type GET "${dump}" Boosters 0 "$type")
string(JSON remain GET "${dump}" Boosters 0 RemainTime)
if(NOT type STREQUAL "BoosterIncome" OR remain LESS_EQUAL 280 OR remain GREATER_EQUAL 300)
  message(FATAL_ERROR "expected a BoosterIncome with RemainTime in (280, 300):\n${dump}")
endif()
message(STATUS "RemainTime ${remain}")
