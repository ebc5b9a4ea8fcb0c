#pragma once
// 32-bit arithmetic and conversions that raise an overflow instead of
// wrapping, and the rounding to the nearest integer, ties to even, that every
// size and offset of the control goes through.

#include "image_control/control_error.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace imgctl {

inline std::int32_t checkedMul(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) raiseOverflow();
    return r;
}

inline std::int32_t checkedAdd(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_add_overflow(a, b, &r)) raiseOverflow();
    return r;
}

// Rounds to the nearest integer, an exact half going to the even neighbour
// (-50.5 gives -50, -51.5 gives -52). Values outside the 32-bit range and
// values that are not numbers overflow.
inline std::int32_t roundToInt32(double v) {
    // nearbyint rounds in the default mode, which is to nearest, ties to even.
    double r = std::nearbyint(v);
    if (!(r >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
          r <= static_cast<double>(std::numeric_limits<std::int32_t>::max())))
        raiseOverflow();
    return static_cast<std::int32_t>(r);
}

// The same rounding into a byte; anything outside 0 to 255 overflows.
inline std::uint8_t roundToByte(double v) {
    double r = std::nearbyint(v);
    if (!(r >= 0.0 && r <= 255.0)) raiseOverflow();
    return static_cast<std::uint8_t>(r);
}

} // namespace imgctl
