# Whole-binary checks of the game's UI: the headless run opens the HUD, and scripted input
# drives it (a target that does not resolve stops the run with exit code 2).
set(_ui_tmp "${CMAKE_CURRENT_BINARY_DIR}/tmp/ui-cli")
add_test(NAME GameUiInput.HeadlessRunOpensMain
         COMMAND sh -c "rm -rf \"$1\" && \"$0\" --headless --frames 600 --data-dir \"$1\" 2>&1 | grep -q 'panel Main (1) opened'"
                 $<TARGET_FILE:quavelo> "${_ui_tmp}/main")
add_test(NAME ScriptedInput.ScriptFlipsTheSoundSetting
         COMMAND sh -c "rm -rf \"$1\" && \"$0\" --headless --frames 40 --data-dir \"$1\" --script \"$2\" && grep -q '\"SoundSetting\": *{\"int\": *0}' \"$1\"/*.json"
                 $<TARGET_FILE:quavelo> "${_ui_tmp}/sound" "${CMAKE_CURRENT_LIST_DIR}/scripts/settings_sound.json")
add_test(NAME ScriptedInput.UnknownTargetExitsTwoNamingTheStep
         COMMAND sh -c "rm -rf \"$1\"; mkdir -p \"$(dirname \"$1\")\"; \"$0\" --headless --frames 20 --data-dir \"$1\" --script \"$2\" 2>\"$1.err\"; rc=$?; test $rc -eq 2 && grep -q 'step 1' \"$1.err\""
                 $<TARGET_FILE:quavelo> "${_ui_tmp}/unknown" "${CMAKE_CURRENT_LIST_DIR}/scripts/unknown_target.json")
set_tests_properties(GameUiInput.HeadlessRunOpensMain ScriptedInput.ScriptFlipsTheSoundSetting
                     ScriptedInput.UnknownTargetExitsTwoNamingTheStep
                     PROPERTIES WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}")
# The game's sounds in a scripted fresh start, and silence once the Sound switch is off.
add_test(NAME AudioScript.FreshStartSoundsUntilTheSwitchIsOff
         COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/scripts/sounds_first_minutes.sh" $<TARGET_FILE:quavelo>
                 "${_ui_tmp}/sounds" "${CMAKE_CURRENT_LIST_DIR}/scripts/sounds_first_minutes.json")
set_tests_properties(AudioScript.FreshStartSoundsUntilTheSwitchIsOff
                     PROPERTIES WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}")
