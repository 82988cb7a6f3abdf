# Extra ctest entries of the save files: the C# peer checks, the CLI round trip, and named
# groups of the core_saves_tests cases.
set(SAVES_TEST_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(SAVES_PEER_DIR "${CMAKE_CURRENT_BINARY_DIR}/saves_peer")
find_program(MONO_MCS mcs)
find_program(MONO_RUNTIME mono)
if(MONO_MCS AND MONO_RUNTIME)
  add_custom_command(
    OUTPUT "${SAVES_PEER_DIR}/peer.exe"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${SAVES_PEER_DIR}"
    COMMAND ${MONO_MCS} -target:library -out:${SAVES_PEER_DIR}/Assembly-CSharp.dll ${SAVES_TEST_DIR}/peer/Records.cs
    COMMAND ${MONO_MCS} -r:${SAVES_PEER_DIR}/Assembly-CSharp.dll -out:${SAVES_PEER_DIR}/peer.exe ${SAVES_TEST_DIR}/peer/Peer.cs
    DEPENDS "${SAVES_TEST_DIR}/peer/Records.cs" "${SAVES_TEST_DIR}/peer/Peer.cs"
    COMMENT "Building the C# save-file peer")
  add_custom_target(saves_peer ALL DEPENDS "${SAVES_PEER_DIR}/peer.exe")
endif()

foreach(mode read write)
  add_test(NAME saves_peer_${mode}
           COMMAND bash ${SAVES_TEST_DIR}/peer_check.sh ${mode} $<TARGET_FILE:quavelo> ${SAVES_PEER_DIR}
                   ${SAVES_TEST_DIR}/fixtures ${CMAKE_CURRENT_BINARY_DIR}/tmp/saves_peer_${mode})
  set_tests_properties(saves_peer_${mode} PROPERTIES SKIP_RETURN_CODE 77)
endforeach()

add_test(NAME saves_roundtrip
         COMMAND bash ${SAVES_TEST_DIR}/roundtrip_check.sh $<TARGET_FILE:quavelo> ${SAVES_TEST_DIR}/fixtures
                 ${CMAKE_CURRENT_BINARY_DIR}/tmp/saves_roundtrip)

set(SAVES_FILTER_crash "SaveFileStoreCrash.*")
set(SAVES_FILTER_corrupt "SaveFileStoreCorrupt.*")
set(SAVES_FILTER_hostile "NrbfReaderHostile.*")
set(SAVES_FILTER_wipe "SaveFileStoreWipe.*")
foreach(group crash corrupt hostile wipe)
  add_test(NAME saves_${group} COMMAND core_saves_tests --gtest_filter=${SAVES_FILTER_${group}})
endforeach()
