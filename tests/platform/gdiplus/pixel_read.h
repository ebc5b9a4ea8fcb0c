#pragma once
// Reading one pixel in the tests, with the status checked.

#include "platform/gdiplus/image.h"

#include <gtest/gtest.h>

namespace testpixels {

inline gdip::ARGB pixel(gdip::GpBitmap b, int x, int y) {
    gdip::ARGB c = 0xDEADBEEF;
    EXPECT_EQ(gdip::GdipBitmapGetPixel(b, x, y, &c), gdip::Ok);
    return c;
}

} // namespace testpixels
