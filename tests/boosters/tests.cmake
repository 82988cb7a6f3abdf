# Whole-binary booster check: a booster added to a save by hand runs down only while the game runs.
add_test(NAME Boosters.SurvivesRestartFromTheCommandLine
         COMMAND ${CMAKE_COMMAND} -DQ=$<TARGET_FILE:quavelo>
                 -DDIR=${CMAKE_CURRENT_BINARY_DIR}/tmp/boosters-cli
                 -P ${CMAKE_CURRENT_LIST_DIR}/booster_restart.cmake
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
