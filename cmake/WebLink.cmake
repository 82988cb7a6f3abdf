# Link settings of the browser build: one quavelo.js + quavelo.wasm + quavelo.data in build/web/,
# with our own index.html beside it (emcc's .html output would run htmlmin, which Debian's
# Python lacks). The same quavelo.js runs under node for headless runs.
set(QUAVELO_WEB_SHELL_DIR "${PROJECT_SOURCE_DIR}/src/platform/web/page")

function(quavelo_web_link target)
  target_link_libraries(${target} PRIVATE quavelo_web)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  set(dejavu /usr/share/fonts/truetype/dejavu)
  target_link_options(${target} PRIVATE
    -fexceptions
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFORCE_FILESYSTEM=1 -lidbfs.js -lnodefs.js
    -sEXPORTED_RUNTIME_METHODS=FS,callMain,ccall
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_quavelo_check_save_file,_quavelo_world_money
   
    "SHELL:--extern-pre-js ${QUAVELO_WEB_SHELL_DIR}/node_pre.js"
    "SHELL:--pre-js ${QUAVELO_WEB_SHELL_DIR}/pre.js"
    "SHELL:--preload-file ${QUAVELO_CONTENT_DIR_SOURCE}@/content"
    "SHELL:--preload-file ${dejavu}/DejaVuSans.ttf@${dejavu}/DejaVuSans.ttf"
    "SHELL:--preload-file ${dejavu}/DejaVuSans-Bold.ttf@${dejavu}/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${QUAVELO_WEB_SHELL_DIR}/pre.js"
                                                             "${QUAVELO_WEB_SHELL_DIR}/node_pre.js")
  # The page, its script and the browser tests' static files sit beside the build's output.
  foreach(f index.html page.js)
    configure_file("${QUAVELO_WEB_SHELL_DIR}/${f}" "${PROJECT_BINARY_DIR}/${f}" COPYONLY)
  endforeach()
endfunction()
