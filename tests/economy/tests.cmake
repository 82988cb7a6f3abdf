# The content check on the authored folder and on a fixture with an uncovered reward level.
add_test(NAME economy.content_check.authored
         COMMAND quavelo content check ${PROJECT_SOURCE_DIR}/content
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(economy.content_check.authored PROPERTIES
                     PASS_REGULAR_EXPRESSION "passage_1 +0 +0.00 +1.00 +75.42k")
add_test(NAME economy.content_check.bad_reward_gap
         COMMAND quavelo content check tests/economy/fixtures/bad_reward_gap
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(economy.content_check.bad_reward_gap PROPERTIES WILL_FAIL TRUE)
add_test(NAME economy.content_check.continent_table
         COMMAND quavelo content check ${PROJECT_SOURCE_DIR}/content
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(economy.content_check.continent_table PROPERTIES
                     PASS_REGULAR_EXPRESSION
                     "continent_1 +5.00 +2.80k +3.31m +4.58b +12.39b +3.00 +659.47 +160.73k +18.62m +0.00")
