#pragma once
// A decoded picture: straight (not premultiplied) 32-bit pixels 0xAARRGGBB,
// rows top first with no gap between them.

#include <cstdint>
#include <vector>

namespace imaging {

struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> pixels;
};

} // namespace imaging
