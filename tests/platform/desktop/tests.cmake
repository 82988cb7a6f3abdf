# The desktop tests draw with the real renderer: they link the SDL/GLES layer and pick SDL's
# offscreen driver themselves, so they need no display. Without the layer they are not built.
if(TARGET platform_desktop_tests)
  if(TARGET quavelo_desktop)
    # SDL itself too: the event tests push synthetic SDL events through its queue.
    target_link_libraries(platform_desktop_tests PRIVATE quavelo_desktop quavelo_stb PkgConfig::SDL2)
  else()
    set_target_properties(platform_desktop_tests PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endif()
