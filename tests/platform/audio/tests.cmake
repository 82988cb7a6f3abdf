# `quavelo audio render`: a WAV that sox reads at the stated rate and length, and the exit codes
# of bad input (1: a cue or file named, 2: usage).
set(_audio_tmp "${CMAKE_CURRENT_BINARY_DIR}/tmp/audio-cli")
add_test(NAME AudioCommand.RenderedCoinReadsBackInSox
         COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/render_coin.sh" $<TARGET_FILE:quavelo> "${_audio_tmp}")
set_tests_properties(AudioCommand.RenderedCoinReadsBackInSox PROPERTIES
                     WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" SKIP_RETURN_CODE 77)
add_test(NAME AudioCommand.BadInputExitCodes
         COMMAND sh -c "mkdir -p \"$1\"; \"$0\" audio render kazoo \"$1/k.wav\" 2>\"$1/err\"; a=$?; grep -q 'no cue \"kazoo\"' \"$1/err\" || exit 3; \"$0\" audio render coin /nonexistent/dir/c.wav 2>\"$1/err\"; b=$?; grep -q '/nonexistent/dir/c.wav' \"$1/err\" || exit 4; \"$0\" audio render coin 2>/dev/null; c=$?; \"$0\" audio render coin \"$1/c.wav\" --rate 5 2>/dev/null; d=$?; \"$0\" audio render --help >/dev/null; e=$?; test $a -eq 1 -a $b -eq 1 -a $c -eq 2 -a $d -eq 2 -a $e -eq 0"
                 $<TARGET_FILE:quavelo> "${_audio_tmp}/bad")
set_tests_properties(AudioCommand.BadInputExitCodes PROPERTIES WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}")
# `quavelo content check` refuses a broken cue book, naming the file and the JSON path.
add_test(NAME AudioCommand.ContentCheckNamesABrokenCueBook
         COMMAND sh -c "rm -rf \"$1\" && mkdir -p \"$1\" && cp -r content \"$1/c\" && printf '{\"cues\": {\"coin\": {\"layers\": [{\"wave\": \"organ\", \"notes\": [{}]}]}}}' > \"$1/c/audio/cues.json\" && ! \"$0\" content check \"$1/c\" >/dev/null 2>\"$1/err\" && grep -q 'audio/cues.json: cues.coin.layers.0..wave' \"$1/err\""
                 $<TARGET_FILE:quavelo> "${_audio_tmp}/content")
set_tests_properties(AudioCommand.ContentCheckNamesABrokenCueBook PROPERTIES WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}")
