# Whole-binary booster check: a booster added to a save by hand runs down only while the game runs.
add_test(NAME Boosters.SurvivesRestartFromTheCommandLine
         COMMAND ${CMAKE_COMMAND} -DQ=$<TARGET_FILE:quavelo>
                 -DDIR=${CMAKE_CURRENT_BINARY_DIR}/tmp/boosters-cli
                 -P ${CMAKE_CURRENT_LIST_DIR}/booster_restart.cmake
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})

# The scripted booster flow through the HUD, the panels and a granted video.
add_test(NAME BoosterFlow.CommandLine@boosters
         COMMAND ${CMAKE_COMMAND} -DQ=$<TARGET_FILE:quavelo>
                 -DDIR=${CMAKE_CURRENT_BINARY_DIR}/tmp/booster-flow
                 -P ${CMAKE_CURRENT_LIST_DIR}/booster_flow.cmake
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
