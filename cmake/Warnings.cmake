# Project warnings, applied per target so that third-party code is unaffected.
function(grendax_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wno-missing-field-initializers)
  # GCC 12 at -O3 reports overlapping copies inside std::string that cannot
  # happen (a known false positive of -Wrestrict); it would break Release builds.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(GRENDAX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
