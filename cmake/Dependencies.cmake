# Finds the Debian-packaged libraries. Header-only ones become INTERFACE targets with SYSTEM
# include directories.
if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
  return()
endif()

find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(glm QUIET)
find_package(Threads REQUIRED)

add_library(quavelo_cli11 INTERFACE)
target_include_directories(quavelo_cli11 SYSTEM INTERFACE /usr/include)

add_library(quavelo_glm INTERFACE)
if(TARGET glm::glm)
  target_link_libraries(quavelo_glm INTERFACE glm::glm)
endif()
target_compile_definitions(quavelo_glm INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)

add_library(quavelo_stb INTERFACE)
target_include_directories(quavelo_stb SYSTEM INTERFACE /usr/include/stb)

find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(SDL2 QUIET IMPORTED_TARGET sdl2)
  pkg_check_modules(GLESV2 QUIET IMPORTED_TARGET glesv2)
  pkg_check_modules(EGL QUIET IMPORTED_TARGET egl)
  # Debian's libstb ships the implementations compiled (stb_truetype, stb_image_write).
  pkg_check_modules(STB QUIET IMPORTED_TARGET stb)
endif()
if(TARGET PkgConfig::STB)
  target_link_libraries(quavelo_stb INTERFACE PkgConfig::STB)
else()
  target_link_libraries(quavelo_stb INTERFACE stb)
endif()

if(QUAVELO_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(QUAVELO_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
