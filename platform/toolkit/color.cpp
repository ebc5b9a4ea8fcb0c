#include "platform/toolkit/color.h"

#include "platform/ole/color.h"

namespace toolkit {

std::uint32_t toArgb(OleColor color) {
    // System colours come from the one table of the picture layer.
    gdi::COLORREF rgb = 0;
    if (FAILED(ole::OleTranslateColor(color, gdi::HPALETTE{}, &rgb))) rgb = 0;
    std::uint32_t r = rgb & 0xFF;
    std::uint32_t g = (rgb >> 8) & 0xFF;
    std::uint32_t b = (rgb >> 16) & 0xFF;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

} // namespace toolkit
