#pragma once
// Single-image formats (PNG, JPEG, BMP) through SDL2_image's typed loaders.

#include "platform/imaging/error.h"
#include "platform/imaging/format.h"
#include "platform/imaging/image.h"

#include <cstdint>
#include <span>

namespace imaging {

// Decodes `bytes`, whose header `header` has been read and checked. Corrupt
// when the loader fails or delivers another size than the header declared.
Error decodeRaster(std::span<const std::uint8_t> bytes, const Header& header, Image& out);

} // namespace imaging
