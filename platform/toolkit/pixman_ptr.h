#pragma once
// Owning pointers for pixman images.

#include <pixman.h>

#include <memory>

namespace toolkit {

struct PixmanImageUnref {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImagePtr = std::unique_ptr<pixman_image_t, PixmanImageUnref>;

} // namespace toolkit
