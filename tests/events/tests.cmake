# Whole-binary chest checks (see chests_cli.cmake).
foreach(pair "CommandLine;pending" "ClockSetBackFromTheCommandLine;clock" "ScriptedCollect;tap")
  list(GET pair 0 test_name)
  list(GET pair 1 test_case)
  add_test(NAME DoubloonChests.${test_name}@events
           COMMAND ${CMAKE_COMMAND} -DQ=$<TARGET_FILE:quavelo>
                   -DDIR=${CMAKE_CURRENT_BINARY_DIR}/tmp/chests-${test_case} -DCASE=${test_case}
                   -P ${CMAKE_CURRENT_LIST_DIR}/chests_cli.cmake
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endforeach()

# The scripted event flow (event_flow.cmake).
add_test(NAME EventFlow.CommandLine@events
         COMMAND ${CMAKE_COMMAND} -DQ=$<TARGET_FILE:quavelo>
                 -DDIR=${CMAKE_CURRENT_BINARY_DIR}/tmp/event-flow
                 -DSCRIPT=${PROJECT_SOURCE_DIR}/tests/fixtures/events/flow.json
                 -P ${CMAKE_CURRENT_LIST_DIR}/event_flow.cmake
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
