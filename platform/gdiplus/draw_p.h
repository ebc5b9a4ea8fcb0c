#pragma once
// The pieces of a drawing: where it lands and the pixels it draws. Private
// to the gdiplus library.

#include "platform/gdi/types.h"
#include "platform/gdiplus/objects_p.h"

#include <cstdint>
#include <pixman.h>
#include <vector>

namespace gdip::detail {

// A premultiplied pixman image to draw into, clipped, with the device origin.
class DrawTarget {
  public:
    DrawTarget() = default;
    DrawTarget(const DrawTarget&) = delete;
    DrawTarget& operator=(const DrawTarget&) = delete;
    // Writes a straight-ARGB bitmap's pixels back from their premultiplied copy.
    ~DrawTarget();

    Status resolve(const Graphics& g);

    pixman_image_t* image = nullptr;
    int originX = 0;
    int originY = 0;
    gdi::RECT clip;

  private:
    Bitmap* m_bitmap = nullptr;
    bool m_straight = false;
    std::vector<std::uint32_t> m_copy;
    PixmanPtr m_owned;
};

// The source's pixels, premultiplied and with the colour key and any colour
// matrix applied, except an opacity matrix, which becomes `maskAlpha`.
struct DrawSource {
    const std::uint32_t* pixels = nullptr;
    std::size_t stride = 0; // in pixels
    int width = 0;
    int height = 0;
    bool opaque = false; // x8r8g8b8: the alpha byte is not looked at
    int maskAlpha = 255;
    std::vector<std::uint32_t> converted; // holds `pixels` when they had to be made

    // A pixman image over the area (x, y, width, height) of the pixels.
    PixmanPtr image(int x, int y, int w, int h) const;
};

// The settings of `attributes` (none: null) that apply to drawing a bitmap.
ColourAdjustments adjustmentsFor(const ImageAttributes* attributes);

Status prepareSource(Bitmap& bitmap, const ColourAdjustments& adjust, DrawSource& out);

} // namespace gdip::detail
