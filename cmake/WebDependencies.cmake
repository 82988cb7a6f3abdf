# The browser build's libraries. The emscripten toolchain only searches its own sysroot, so the
# Debian header-only packages (JSON, fmt, GLM, CLI11, stb) are handed to em++ by include path: a
# folder in the build tree links just those header folders, never the whole of /usr/include,
# whose glibc headers would shadow the sysroot's. What Debian ships compiled (libfmt's functions,
# libstb's implementations) is compiled from the same headers in platform/web/.
set(QUAVELO_WEB_INCLUDE "${PROJECT_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${QUAVELO_WEB_INCLUDE}")
foreach(dir nlohmann fmt glm CLI stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run tools/setup-debian.sh")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${QUAVELO_WEB_INCLUDE}/${dir}" SYMBOLIC)
endforeach()

add_library(quavelo_web_headers INTERFACE)
target_include_directories(quavelo_web_headers SYSTEM INTERFACE "${QUAVELO_WEB_INCLUDE}")

add_library(nlohmann_json::nlohmann_json ALIAS quavelo_web_headers)
add_library(quavelo_web_fmt STATIC "${PROJECT_SOURCE_DIR}/src/platform/web/fmt_library.cpp")
target_link_libraries(quavelo_web_fmt PUBLIC quavelo_web_headers)
add_library(fmt::fmt ALIAS quavelo_web_fmt)
# One thread in the browser: nothing to link.
add_library(quavelo_web_threads INTERFACE)
add_library(Threads::Threads ALIAS quavelo_web_threads)

add_library(quavelo_cli11 INTERFACE)
target_link_libraries(quavelo_cli11 INTERFACE quavelo_web_headers)

add_library(quavelo_glm INTERFACE)
target_link_libraries(quavelo_glm INTERFACE quavelo_web_headers)
target_compile_definitions(quavelo_glm INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)

add_library(quavelo_stb INTERFACE)
target_include_directories(quavelo_stb SYSTEM INTERFACE "${QUAVELO_WEB_INCLUDE}/stb")

# What libc++ 13 lacks (std::bit_cast, floating-point to_chars/from_chars), supplied to every
# file of this build only.
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/src/platform/web/libcxx_compat.h")
# clang 14 takes libc++ 13's <experimental/coroutine> (platform/coroutine.h) with a notice that
# LLVM 15 drops it; this toolchain is pinned to clang 14.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# clang 14 lowers a coroutine's symmetric transfer (await_suspend returning a handle) to a wasm
# tail call (Chromium and node 20 run the tail-call proposal). Only the files with coroutine
# bodies get it (quavelo_web_tail_calls in src/): with exceptions on, clang 14 miscompiles
# other code under -mtail-call (mesh colours came out as zeros).
add_link_options(-mtail-call)
function(quavelo_web_tail_calls)
  foreach(source IN LISTS ARGN)
    file(STRINGS "${source}" coroutine REGEX "co_(await|yield|return)" LIMIT_COUNT 1)
    if(coroutine)
      set_property(SOURCE "${source}" APPEND PROPERTY COMPILE_OPTIONS -mtail-call)
    endif()
  endforeach()
endfunction()
