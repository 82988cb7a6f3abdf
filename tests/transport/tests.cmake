# Level pacing of the first passage: one ferry, no taps, a fresh game: the level-up to level 2
# is waiting within three simulated minutes (exp_left at or below zero).
add_test(NAME FirstPassage.LevelTwoWithinThreeMinutes
         COMMAND sh -c "rm -rf \"$1\" && \"$0\" --headless --frames 10800 --skip-tutorials --data-dir \"$1\""
                 $<TARGET_FILE:quavelo> ${CMAKE_CURRENT_BINARY_DIR}/tmp/level_pacing
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(FirstPassage.LevelTwoWithinThreeMinutes PROPERTIES
                     PASS_REGULAR_EXPRESSION "continent_1 L1 exp_left=(-[0-9.]+|0\\.00) ")
