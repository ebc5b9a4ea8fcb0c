#pragma once
// Rendering of each kind of picture. Private to the ole library.

#include "platform/common/hresult.h"
#include "platform/gdi/types.h"
#include "platform/ole/recording.h"

#include <cstdint>
#include <optional>

namespace ole::detail {

// The arguments of Picture::render with the picture's HIMETRIC size.
struct RenderMapping {
    std::int32_t x, y, cx, cy;
    std::int32_t xSrc, ySrc, cxSrc, cySrc;
    std::int32_t width, height;
};

std::optional<gdi::SIZE> iconPixelSize(gdi::HICON icon);

HRESULT renderBitmap(gdi::HDC dc, gdi::HBITMAP bitmap, const RenderMapping& mapping);
HRESULT renderIcon(gdi::HDC dc, gdi::HICON icon, const RenderMapping& mapping);
HRESULT renderRecording(gdi::HDC dc, HRECORDING recording, const RenderMapping& mapping);

} // namespace ole::detail
