# Project warnings, applied per target so that third-party code is unaffected.
function(grendax_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wno-missing-field-initializers)
  if(GRENDAX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
