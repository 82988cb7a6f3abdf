# Project-wide compile flags for our own targets. Third-party headers come in as system includes
# so their warnings never fail our build.
function(quavelo_target_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 at -O3 reports impossible overlaps, sizes and bounds inside std::string copies
    # and concatenation (GCC bugs 105329, 105651, 106199); the warnings are noise there, not
    # findings in our code, and they only fire in optimised builds.
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-array-bounds
                                             -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
  # Same float results on x86-64 and a later ARM port: no fused multiply-add contraction.
  target_compile_options(${target} PRIVATE -ffp-contract=off)
endfunction()
