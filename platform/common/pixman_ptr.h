#pragma once
// Owning pointer for pixman images, shared by every layer that composites.

#include <pixman.h>

#include <memory>

namespace platform {

struct PixmanImageUnref {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImagePtr = std::unique_ptr<pixman_image_t, PixmanImageUnref>;

} // namespace platform
