#pragma once
// Pictures of the window's own artwork: made from premultiplied pixels or
// loaded from an image file, as picture objects of icon kind whose colour
// bitmap holds the 32-bit premultiplied pixels (the mask is all zero).

#include "platform/toolkit/hosting.h"

#include <cstdint>
#include <string>

namespace toolkit {

// A picture of `width` x `height` premultiplied 0xAARRGGBB pixels, rows
// `stride` bytes apart; nullptr when the platform refuses.
PictureRef createPicture(int width, int height, const std::uint32_t* pixels, int stride);

// The picture in a PNG, JPEG, BMP or GIF file (its first frame), read by the
// layer's shared decoder; nullptr when the file cannot be read, is of
// another format, is damaged or declares a size beyond what the layer
// allocates.
PictureRef LoadPicture(const std::string& path);

} // namespace toolkit
