#pragma once
// Four 8-bit channels as one vector of floats, for the filters. Private to the
// imaging library.

#include <cstdint>

namespace imaging::detail {

// Blue, green, red, alpha in one vector register.
using F4 = float __attribute__((vector_size(16)));

inline F4 unpack(std::uint32_t p) {
    return F4{static_cast<float>(p & 0xFF), static_cast<float>((p >> 8) & 0xFF),
              static_cast<float>((p >> 16) & 0xFF), static_cast<float>(p >> 24)};
}

// Rounded half up after clamping to 0..high; truncating a non-negative value
// plus a half rounds without a call to floor.
inline std::uint32_t toByte(float v, float high) {
    v = v < 0.f ? 0.f : (v > high ? high : v);
    return static_cast<std::uint32_t>(v + 0.5f);
}

// Rounded and clamped; premultiplied pixels get no colour channel above alpha.
inline std::uint32_t pack(F4 v, bool premultiplied) {
    std::uint32_t a = toByte(v[3], 255.f);
    float high = premultiplied ? static_cast<float>(a) : 255.f;
    return (a << 24) | (toByte(v[2], high) << 16) | (toByte(v[1], high) << 8) | toByte(v[0], high);
}

} // namespace imaging::detail
