# Runs clang-format in check mode over every C++ file we own; fails on the first difference.
file(GLOB_RECURSE files
  "${ROOT}/src/*.cpp" "${ROOT}/src/*.h"
  "${ROOT}/tests/*.cpp" "${ROOT}/tests/*.h"
  "${ROOT}/bench/*.cpp" "${ROOT}/bench/*.h"
  "${ROOT}/tools/*.cpp" "${ROOT}/tools/*.h"
  "${ROOT}/fuzz/*.cpp" "${ROOT}/fuzz/*.h")
if(NOT files)
  return()
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "clang-format found unformatted files (run tools/format.sh)")
endif()
