# Project-wide compile flags for our own targets. Third-party headers come in as system includes
# so their warnings never fail our build.
function(quavelo_target_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 at -O3 reports impossible overlaps inside std::string concatenation
    # (GCC bug 105329); the warning is noise there, not a finding in our code.
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  # Same float results on x86-64 and a later ARM port: no fused multiply-add contraction.
  target_compile_options(${target} PRIVATE -ffp-contract=off)
endfunction()
