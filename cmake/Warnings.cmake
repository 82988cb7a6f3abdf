# Project-wide compile flags for our own targets. Third-party headers come in as system includes
# so their warnings never fail our build.
function(quavelo_target_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  # Same float results on x86-64 and a later ARM port: no fused multiply-add contraction.
  target_compile_options(${target} PRIVATE -ffp-contract=off)
endfunction()
