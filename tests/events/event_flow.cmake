# The passage-event flow through the binary: a script forces a click event and taps it out,
# forces a pass event, taps it and claims its box, forces a rain cloud, taps it away and claims
# the cloud box. Three starts with their three ends, and each payment exactly once.
# Run with -DQ=<quavelo> -DDIR=<scratch folder> -DSCRIPT=<flow.json>.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
execute_process(
  COMMAND "${Q}" --headless --dev --skip-tutorials --frames 4000 --data-dir "${DIR}"
          --script "${SCRIPT}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "failed (${rc})\n${out}")
endif()

function(expect_lines pattern expected)
  string(REGEX MATCHALL "${pattern}" found "${out}")
  list(LENGTH found n)
  if(NOT n EQUAL expected)
    message(FATAL_ERROR "${n} lines match \"${pattern}\", expected ${expected}\n${out}")
  endif()
endfunction()

# The three forced events in order, each ended before the next; a natural event may fall due
# in the run's last seconds (and still be up at its end).
string(REGEX MATCHALL "event (started|ended) [A-Za-z]+" events "${out}")
list(SUBLIST events 0 6 forced)
set(expected "event started Click;event ended Click;event started Pass;event ended Pass;event started Cloud;event ended Cloud")
if(NOT forced STREQUAL expected)
  message(FATAL_ERROR "events ${events}, expected first ${expected}\n${out}")
endif()
list(LENGTH events n)
if(n GREATER 8)
  message(FATAL_ERROR "more events than the forced three and one natural: ${events}")
endif()
# Every tap of the pearl paid, and the pass and cloud boxes paid once each.
expect_lines("ClickEvent paid [0-9]+ of [0-9]+ taps" 1)
expect_lines("SoftBox paid [0-9.e+]+" 1)
expect_lines("CloudBox paid [0-9.e+]+" 1)

# The money at the end holds the taps and both claims.
string(REGEX MATCH "ClickEvent paid ([0-9]+) of ([0-9]+) taps" m "${out}")
set(taps "${CMAKE_MATCH_1}")
if(NOT taps EQUAL CMAKE_MATCH_2)
  message(FATAL_ERROR "${m}: the pearl ended before its last tap\n${out}")
endif()
string(REGEX MATCH "SoftBox paid ([0-9.e+]+)" m "${out}")
set(soft "${CMAKE_MATCH_1}")
string(REGEX MATCH "CloudBox paid ([0-9.e+]+)" m "${out}")
set(cloud "${CMAKE_MATCH_1}")
string(REGEX MATCH "money=([0-9.]+)" m "${out}")
set(money "${CMAKE_MATCH_1}")
if(money LESS soft OR money LESS cloud OR taps LESS 10)
  message(FATAL_ERROR "money ${money} lacks the claims ${soft} and ${cloud} or taps ${taps}\n${out}")
endif()
