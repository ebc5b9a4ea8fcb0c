#pragma once
// Drawing primitives of the toolkit on a pixman surface. Every primitive
// honours the clip region set on the target, so a paint pass draws only the
// damaged pixels.

#include "platform/toolkit/geometry.h"

#include <pixman.h>

#include <cstdint>

namespace toolkit {

// Limits every following drawing on `target` to `clip`; nullptr lifts the limit.
void setClip(pixman_image_t* target, const Region* clip);

// Fills a rectangle with an opaque 0xFFRRGGBB colour.
void fillRect(pixman_image_t* target, const Rect& r, std::uint32_t argb);

// The outline of a rectangle, `width` pixels wide, inside its bounds.
void outlineRect(pixman_image_t* target, const Rect& r, int width, std::uint32_t argb);

// A diagonal cross-hatch in 8-pixel cells anchored at the surface's origin,
// leaving the pixels between its lines untouched.
void hatchDiagonalCross(pixman_image_t* target, const Rect& r, std::uint32_t argb);

// A straight line from (x1, y1) to (x2, y2), `width` pixels thick, without
// anti-aliasing.
void drawLine(pixman_image_t* target, int x1, int y1, int x2, int y2, int width, std::uint32_t argb);

// Composites a premultiplied a8r8g8b8 picture over the target: at its own size
// with its top-left corner at `dst`'s corner (clipped to `dst`), or scaled to
// fill `dst` when `stretch` is set. `alpha` < 255 fades it uniformly.
void drawPicture(pixman_image_t* target, pixman_image_t* picture, const Rect& dst, bool stretch,
                 std::uint8_t alpha = 255);

} // namespace toolkit
