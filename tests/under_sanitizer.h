#pragma once
// Whether this test binary runs under AddressSanitizer: the sanitizer build
// is unoptimised and about ten to fifteen times slower, so the long tests
// play or refuse less of their work there.

namespace grendaxtest {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GRENDAX_UNDER_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(GRENDAX_UNDER_SANITIZER)
inline constexpr bool kUnderSanitizer = true;
#else
inline constexpr bool kUnderSanitizer = false;
#endif

} // namespace grendaxtest
