#include "platform/ole/color.h"

#include "platform/common/fault.h"

#include <array>
#include <optional>

namespace ole {

namespace {

// The classic system colours by index; index 25 has never named a colour.
constexpr std::array<std::optional<gdi::COLORREF>, 31> kSystemColours{
    gdi::RGB(212, 208, 200), // 0 scroll bar
    gdi::RGB(58, 110, 165),  // 1 desktop
    gdi::RGB(10, 36, 106),   // 2 active caption
    gdi::RGB(128, 128, 128), // 3 inactive caption
    gdi::RGB(212, 208, 200), // 4 menu
    gdi::RGB(255, 255, 255), // 5 window
    gdi::RGB(0, 0, 0),       // 6 window frame
    gdi::RGB(0, 0, 0),       // 7 menu text
    gdi::RGB(0, 0, 0),       // 8 window text
    gdi::RGB(255, 255, 255), // 9 caption text
    gdi::RGB(212, 208, 200), // 10 active border
    gdi::RGB(212, 208, 200), // 11 inactive border
    gdi::RGB(128, 128, 128), // 12 application workspace
    gdi::RGB(10, 36, 106),   // 13 highlight
    gdi::RGB(255, 255, 255), // 14 highlight text
    gdi::RGB(212, 208, 200), // 15 button face
    gdi::RGB(128, 128, 128), // 16 button shadow
    gdi::RGB(128, 128, 128), // 17 grey text
    gdi::RGB(0, 0, 0),       // 18 button text
    gdi::RGB(212, 208, 200), // 19 inactive caption text
    gdi::RGB(255, 255, 255), // 20 button highlight
    gdi::RGB(64, 64, 64),    // 21 3-D dark shadow
    gdi::RGB(212, 208, 200), // 22 3-D light
    gdi::RGB(0, 0, 0),       // 23 tooltip text
    gdi::RGB(255, 255, 225), // 24 tooltip background
    std::nullopt,            // 25
    gdi::RGB(0, 0, 128),     // 26 hot-tracked item
    gdi::RGB(166, 202, 240), // 27 active caption gradient
    gdi::RGB(192, 192, 192), // 28 inactive caption gradient
    gdi::RGB(49, 106, 197),  // 29 menu highlight
    gdi::RGB(212, 208, 200), // 30 menu bar
};

constexpr OLE_COLOR kSystemColourFlag = 0x80000000u;

} // namespace

HRESULT OleTranslateColor(OLE_COLOR colour, gdi::HPALETTE, gdi::COLORREF* out) {
    if (!out) return E_POINTER;
    if (fault::refuses("ole.OleTranslateColor")) return E_INVALIDARG;
    if ((colour & 0xFF000000u) == 0) {
        *out = colour;
        return S_OK;
    }
    if ((colour & 0xFF000000u) == kSystemColourFlag) {
        OLE_COLOR index = colour & 0x00FFFFFFu;
        if (index < kSystemColours.size() && kSystemColours[index]) {
            *out = *kSystemColours[index];
            return S_OK;
        }
    }
    return E_INVALIDARG;
}

} // namespace ole
