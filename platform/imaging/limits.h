#pragma once
// Sizes this layer refuses before it allocates anything.

#include <cstddef>
#include <cstdint>

namespace imaging {

// 64 megapixels: a 256 MB bitmap of 32-bit pixels. A header that claims more is
// refused, so that a few bytes of input can never make the process allocate
// gigabytes.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 26;

// The largest picture file or stream read into memory.
constexpr std::size_t kMaxEncodedBytes = std::size_t{1} << 28;

constexpr bool sizeAllowed(std::uint64_t width, std::uint64_t height) {
    return width > 0 && height > 0 && width <= kMaxPixels && height <= kMaxPixels &&
           width * height <= kMaxPixels;
}

} // namespace imaging
