#pragma once
// Conversions between straight and premultiplied 32-bit ARGB (0xAARRGGBB).

#include <cstddef>
#include <cstdint>

namespace imaging {

using Argb = std::uint32_t;

constexpr std::uint32_t alphaOf(Argb p) {
    return p >> 24;
}

// x * a / 255 rounded to the nearest integer, exact for all 8-bit inputs.
constexpr std::uint32_t mulDiv255(std::uint32_t x, std::uint32_t a) {
    std::uint32_t t = x * a + 128;
    return (t + (t >> 8)) >> 8;
}

constexpr Argb premultiply(Argb p) {
    std::uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    return (a << 24) | (mulDiv255((p >> 16) & 0xFF, a) << 16) | (mulDiv255((p >> 8) & 0xFF, a) << 8) |
           mulDiv255(p & 0xFF, a);
}

// The inverse of premultiply, rounded to the nearest; a colour channel above
// its alpha (which no valid premultiplied pixel has) saturates at 255. A fully
// transparent pixel becomes 0.
constexpr Argb unpremultiply(Argb p) {
    std::uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto channel = [a](std::uint32_t c) {
        std::uint32_t v = (c * 255 + a / 2) / a;
        return v > 255 ? 255u : v;
    };
    return (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) |
           channel(p & 0xFF);
}

void premultiplyRow(const Argb* in, Argb* out, std::size_t count);
void unpremultiplyRow(const Argb* in, Argb* out, std::size_t count);

} // namespace imaging
