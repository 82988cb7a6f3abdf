# Precompiled headers for our targets: the same few heavy headers (JSON, fmt, the standard
# containers, GoogleTest) parsed once per target instead of once per file. Measured, a clean
# debug build took 0.93x the wall time with them: a small saving, kept because it is free.
# QUAVELO_PCH=OFF builds without them (to catch a missing include). The test binaries all reuse
# the test-support library's header (REUSE_FROM): one per binary cost 185 MB each in a debug tree.
option(QUAVELO_PCH "Use precompiled headers" ON)

set(QUAVELO_PCH_HEADERS
    <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <string>
    <string_view> <unordered_map> <vector> <coroutine> <cmath> <limits> <filesystem> <fstream>
    <nlohmann/json.hpp> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

function(quavelo_precompile target)
  if(NOT QUAVELO_PCH)
    return()
  endif()
  cmake_parse_arguments(arg "TESTS" "REUSE_FROM" "" ${ARGN})
  if(arg_REUSE_FROM)
    target_precompile_headers(${target} REUSE_FROM ${arg_REUSE_FROM})
    return()
  endif()
  set(headers ${QUAVELO_PCH_HEADERS})
  if(arg_TESTS)
    list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
