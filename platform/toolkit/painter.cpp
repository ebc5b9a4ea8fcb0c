/*
 * Implements the drawing primitives on pixman: colours widen to 16-bit channels, fills are cut to
 * the target, outlines and axis-aligned lines become rectangle fills, slanted lines become two
 * triangles, and pictures are composited directly or through a temporary scale. Only setClip
 * touches the clip region.
 */
#include "platform/toolkit/painter.h"

#include "platform/common/pixman_ptr.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace toolkit {
namespace {

pixman_color_t pixmanColor(std::uint32_t argb) {
    // Multiplying by 0x101 maps 0xFF to 0xFFFF and 0x80 to 0x8080, so full intensity stays full.
    auto channel = [](std::uint32_t v) { return static_cast<std::uint16_t>((v & 0xFF) * 0x101); };
    return {channel(argb >> 16), channel(argb >> 8), channel(argb), channel(argb >> 24)};
}

} // namespace

void setClip(pixman_image_t* target, const Region* clip) {
    // pixman copies the region and never writes it; its signature is merely
    // not const.
    pixman_image_set_clip_region32(target, clip ? const_cast<pixman_region32_t*>(clip->raw()) : nullptr);
}

void fillRect(pixman_image_t* target, const Rect& area, std::uint32_t argb) {
    // pixman takes 16-bit rectangles: cut a far-reaching one to the target
    // first.
    Rect r = area.intersected({0, 0, pixman_image_get_width(target), pixman_image_get_height(target)});
    if (r.empty()) return;
    pixman_color_t c = pixmanColor(argb);
    pixman_rectangle16_t rect{static_cast<std::int16_t>(r.x), static_cast<std::int16_t>(r.y),
                              static_cast<std::uint16_t>(r.w), static_cast<std::uint16_t>(r.h)};
    // PIXMAN_OP_SRC replaces the pixels, alpha included, without blending.
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, target, &c, 1, &rect);
}

void outlineRect(pixman_image_t* target, const Rect& r, int width, std::uint32_t argb) {
    if (r.empty() || width <= 0) return;
    // Each edge is at most half the side, rounded up: a 5 x 3 rectangle with width 4 gets t = 2,
    // and its top and bottom strips cover all three rows.
    int t = std::min({width, (r.w + 1) / 2, (r.h + 1) / 2});
    fillRect(target, {r.x, r.y, r.w, t}, argb);
    fillRect(target, {r.x, r.bottom() - t, r.w, t}, argb);
    fillRect(target, {r.x, r.y + t, t, r.h - 2 * t}, argb);
    fillRect(target, {r.right() - t, r.y + t, t, r.h - 2 * t}, argb);
}

void hatchDiagonalCross(pixman_image_t* target, const Rect& r, std::uint32_t argb) {
    if (r.empty()) return;
    // An 8 x 8 cell with both diagonals set, repeated from the surface origin
    // so that neighbouring hatched areas line up.
    platform::PixmanImagePtr cell(pixman_image_create_bits(PIXMAN_a8, 8, 8, nullptr, 0));
    auto* bits = reinterpret_cast<std::uint8_t*>(pixman_image_get_data(cell.get()));
    int stride = pixman_image_get_stride(cell.get());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            bits[y * stride + x] = (x == y || x == 7 - y) ? 0xFF : 0x00;
    pixman_image_set_repeat(cell.get(), PIXMAN_REPEAT_NORMAL);
    pixman_color_t c = pixmanColor(argb);
    platform::PixmanImagePtr solid(pixman_image_create_solid_fill(&c));
    // Using r.x, r.y as the mask offset as well as the destination ties the pattern to the surface
    // origin rather than to r.
    pixman_image_composite32(PIXMAN_OP_OVER, solid.get(), cell.get(), target, 0, 0, r.x, r.y, r.x, r.y, r.w,
                             r.h);
}

void drawLine(pixman_image_t* target, int x1, int y1, int x2, int y2, int width, std::uint32_t argb) {
    width = std::max(1, width);
    if (x1 == x2 || y1 == y2) {
        // Axis-aligned lines (all the window has) are rectangles; the pen is
        // centred on the line as a wide pen is, the last point excluded.
        int lo = width / 2;
        if (y1 == y2) {
            int l = std::min(x1, x2);
            // Equal end points land here and still draw a strip one pixel long.
            int len = std::max(std::abs(x2 - x1), 1);
            fillRect(target, {l, y1 - lo, len, width}, argb);
        } else {
            int t = std::min(y1, y2);
            fillRect(target, {x1 - lo, t, width, std::abs(y2 - y1)}, argb);
        }
        return;
    }
    double dx = x2 - x1;
    double dy = y2 - y1;
    double len = std::sqrt(dx * dx + dy * dy);
    // (nx, ny) is the line's normal scaled to half the pen, so the two triangles make a rectangle
    // width pixels across, centred on the line.
    double nx = -dy / len * width / 2.0;
    double ny = dx / len * width / 2.0;
    auto fx = [](double v) { return pixman_double_to_fixed(v); };
    pixman_triangle_t tris[2] = {
        {{fx(x1 + nx), fx(y1 + ny)}, {fx(x1 - nx), fx(y1 - ny)}, {fx(x2 + nx), fx(y2 + ny)}},
        {{fx(x1 - nx), fx(y1 - ny)}, {fx(x2 - nx), fx(y2 - ny)}, {fx(x2 + nx), fx(y2 + ny)}},
    };
    pixman_color_t c = pixmanColor(argb);
    platform::PixmanImagePtr solid(pixman_image_create_solid_fill(&c));
    pixman_composite_triangles(PIXMAN_OP_OVER, solid.get(), target, PIXMAN_a1, 0, 0, 0, 0, 2, tris);
}

void drawPicture(pixman_image_t* target, pixman_image_t* picture, const Rect& dst, bool stretch,
                 std::uint8_t alpha) {
    if (!picture || dst.empty()) return;
    int pw = pixman_image_get_width(picture);
    int ph = pixman_image_get_height(picture);
    if (pw <= 0 || ph <= 0) return;
    platform::PixmanImagePtr mask;
    if (alpha != 255) {
        pixman_color_t m{0, 0, 0, static_cast<std::uint16_t>(alpha * 0x101)};
        mask.reset(pixman_image_create_solid_fill(&m));
    }
    if (!stretch || (pw == dst.w && ph == dst.h)) {
        pixman_image_composite32(PIXMAN_OP_OVER, picture, mask.get(), target, 0, 0, 0, 0, dst.x, dst.y,
                                 std::min(pw, dst.w), std::min(ph, dst.h));
        return;
    }
    pixman_transform_t t;
    // The transform maps destination to source, so a 100-pixel picture in a 50-pixel box gets
    // factor 2 and samples every second pixel.
    pixman_transform_init_scale(&t, pixman_double_to_fixed(static_cast<double>(pw) / dst.w),
                                pixman_double_to_fixed(static_cast<double>(ph) / dst.h));
    pixman_image_set_transform(picture, &t);
    pixman_image_set_filter(picture, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Padding extends the edge pixels, so bilinear samples at the border do not blend with
    // transparent pixels outside the picture.
    pixman_image_set_repeat(picture, PIXMAN_REPEAT_PAD);
    pixman_image_composite32(PIXMAN_OP_OVER, picture, mask.get(), target, 0, 0, 0, 0, dst.x, dst.y, dst.w,
                             dst.h);
    // Resets transform, filter and repeat so a later unscaled draw of this image is unaffected.
    pixman_image_set_transform(picture, nullptr);
    pixman_image_set_filter(picture, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(picture, PIXMAN_REPEAT_NONE);
}

} // namespace toolkit
