#include "platform/ole/picture_render_p.h"

#include "platform/common/pixman_ptr.h"
#include "platform/gdi/dc_target.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace ole::detail {

namespace {

using platform::PixmanImagePtr;

// Where the source pixel of a target pixel lies: u = a·tx + c, v = e·ty + f,
// for tx, ty the target's pixel coordinates (pixel centres at +0.5).
//
// A destination x lands on the HIMETRIC x = xSrc + (x - x0)·cxSrc/cx, which is
// the pixel column x·pw/width; HIMETRIC y grows upwards from the picture's
// bottom edge, so the pixel row is (height - y)·ph/height.
struct Affine {
    double a, c, e, f;
};

Affine affineFor(const RenderMapping& m, int pw, int ph, const gdi::internal::DcTarget& target) {
    double sx = static_cast<double>(m.cxSrc) / m.cx;
    double sy = static_cast<double>(m.cySrc) / m.cy;
    double left = m.x + target.originX;
    double top = m.y + target.originY;
    double kx = static_cast<double>(pw) / m.width;
    double ky = static_cast<double>(ph) / m.height;
    return Affine{sx * kx, (m.xSrc - left * sx) * kx, -sy * ky, (m.height - m.ySrc + top * sy) * ky};
}

// What a render draws into and the part of it that it may change.
struct Placement {
    gdi::internal::DcTarget target;
    std::optional<gdi::RECT> area; // nothing: the destination lies outside the clip
};

std::optional<Placement> placementFor(gdi::HDC dc, const RenderMapping& m) {
    std::optional<gdi::internal::DcTarget> target = gdi::internal::dcTarget(dc);
    if (!target) return std::nullopt;
    gdi::RECT destination =
        gdi::internal::placedRect(*target, m.x, m.y, std::int64_t{m.x} + m.cx, std::int64_t{m.y} + m.cy);
    gdi::RECT r{std::max(destination.left, target->clip.left), std::max(destination.top, target->clip.top),
                std::min(destination.right, target->clip.right),
                std::min(destination.bottom, target->clip.bottom)};
    Placement placement{*target, std::nullopt};
    if (r.left < r.right && r.top < r.bottom) placement.area = r;
    return placement;
}

// Samples `source` (32-bit pixels) nearest-neighbour through the mapping and
// composites it onto the target with `op`.
HRESULT compositeMapped(const gdi::internal::BitmapPixels& source, pixman_op_t op, const RenderMapping& m,
                        gdi::HDC dc) {
    std::optional<Placement> placement = placementFor(dc, m);
    if (!placement) return E_INVALIDARG;
    if (!placement->area) return S_OK;
    const gdi::internal::DcTarget* target = &placement->target;
    const gdi::RECT* area = &*placement->area;
    // A view of its own, so that the transform does not stick to the bitmap.
    PixmanImagePtr view(pixman_image_create_bits(PIXMAN_a8r8g8b8, source.width, source.height,
                                                 reinterpret_cast<std::uint32_t*>(source.bits),
                                                 source.stride));
    if (!view) return E_OUTOFMEMORY;
    Affine t = affineFor(m, source.width, source.height, *target);
    // pixman's transform holds 16.16 fixed-point numbers.
    for (double v : {t.a, t.c, t.e, t.f})
        if (!(std::fabs(v) < 32767.0)) return E_INVALIDARG;
    pixman_transform_t transform;
    pixman_transform_init_identity(&transform);
    transform.matrix[0][0] = pixman_double_to_fixed(t.a);
    transform.matrix[0][2] = pixman_double_to_fixed(t.c);
    transform.matrix[1][1] = pixman_double_to_fixed(t.e);
    transform.matrix[1][2] = pixman_double_to_fixed(t.f);
    if (!pixman_image_set_transform(view.get(), &transform) ||
        !pixman_image_set_filter(view.get(), PIXMAN_FILTER_NEAREST, nullptr, 0))
        return E_FAIL;
    pixman_image_composite32(op, view.get(), nullptr, target->image, area->left, area->top, 0, 0, area->left,
                             area->top, area->right - area->left, area->bottom - area->top);
    return S_OK;
}

bool maskBit(const gdi::internal::BitmapPixels& mask, int x, int y) {
    const std::uint8_t* row = mask.bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.stride);
    return (row[x / 8] >> (7 - x % 8)) & 1;
}

std::uint32_t pixelAt(const gdi::internal::BitmapPixels& bitmap, int x, int y) {
    std::uint32_t p;
    std::memcpy(
        &p, bitmap.bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.stride) + x * 4, 4);
    return p;
}

bool hasAlpha(const gdi::internal::BitmapPixels& bitmap) {
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            if (pixelAt(bitmap, x, y) >> 24) return true;
    return false;
}

// An icon without alpha is drawn through its mask: where the AND mask is 0 the
// colour replaces the pixel, where it is 1 the colour is XORed onto it. pixman
// has no raster operations, hence the loop. A monochrome icon keeps its XOR
// mask in the lower half of the mask bitmap.
HRESULT renderMaskedIcon(const gdi::internal::IconPixels& icon, const RenderMapping& m, gdi::HDC dc) {
    std::optional<Placement> placement = placementFor(dc, m);
    if (!placement) return E_INVALIDARG;
    if (!placement->area) return S_OK;
    const gdi::internal::DcTarget* target = &placement->target;
    const gdi::RECT* area = &*placement->area;
    int pw = icon.mask.width;
    int ph = icon.colour ? icon.mask.height : icon.mask.height / 2;
    Affine t = affineFor(m, pw, ph, *target);
    auto* bits = reinterpret_cast<std::uint8_t*>(pixman_image_get_data(target->image));
    auto stride = static_cast<std::size_t>(pixman_image_get_stride(target->image));
    for (int ty = area->top; ty < area->bottom; ++ty) {
        double row = std::floor(t.e * (ty + 0.5) + t.f);
        if (!(row >= 0 && row < ph)) continue;
        auto v = static_cast<int>(row);
        for (int tx = area->left; tx < area->right; ++tx) {
            double column = std::floor(t.a * (tx + 0.5) + t.c);
            if (!(column >= 0 && column < pw)) continue;
            auto u = static_cast<int>(column);
            std::uint32_t keep = maskBit(icon.mask, u, v) ? 0xFFFFFFFFu : 0u;
            std::uint32_t flip = icon.colour ? pixelAt(*icon.colour, u, v)
                                             : (maskBit(icon.mask, u, v + ph) ? 0x00FFFFFFu : 0u);
            std::uint8_t* p = bits + static_cast<std::size_t>(ty) * stride + static_cast<std::size_t>(tx) * 4;
            std::uint32_t pixel;
            std::memcpy(&pixel, p, 4);
            pixel = (pixel & keep) ^ flip;
            std::memcpy(p, &pixel, 4);
        }
    }
    return S_OK;
}

// One-bit bitmaps as 32-bit pixels: 0 black, 1 white, alpha byte 0.
std::vector<std::uint32_t> expandOneBit(const gdi::internal::BitmapPixels& b) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height));
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width) +
                static_cast<std::size_t>(x)] = maskBit(b, x, y) ? 0x00FFFFFFu : 0u;
    return out;
}

} // namespace

std::optional<gdi::SIZE> iconPixelSize(gdi::HICON icon) {
    std::optional<gdi::internal::IconPixels> pixels = gdi::internal::iconPixels(icon);
    if (!pixels) return std::nullopt;
    if (pixels->colour) return gdi::SIZE{pixels->colour->width, pixels->colour->height};
    return gdi::SIZE{pixels->mask.width, pixels->mask.height / 2};
}

HRESULT renderBitmap(gdi::HDC dc, gdi::HBITMAP bitmap, const RenderMapping& mapping) {
    std::optional<gdi::internal::BitmapPixels> pixels = gdi::internal::bitmapPixels(bitmap);
    if (!pixels) return E_FAIL;
    // The bitmap is copied with its alpha byte, as a blit copies it.
    if (pixels->bitsPerPixel == 32) return compositeMapped(*pixels, PIXMAN_OP_SRC, mapping, dc);
    std::vector<std::uint32_t> expanded = expandOneBit(*pixels);
    gdi::internal::BitmapPixels view{pixels->width,
                                     pixels->height,
                                     32,
                                     pixels->width * 4,
                                     reinterpret_cast<std::uint8_t*>(expanded.data()),
                                     nullptr};
    return compositeMapped(view, PIXMAN_OP_SRC, mapping, dc);
}

HRESULT renderIcon(gdi::HDC dc, gdi::HICON icon, const RenderMapping& mapping) {
    std::optional<gdi::internal::IconPixels> pixels = gdi::internal::iconPixels(icon);
    if (!pixels) return E_FAIL;
    // A colour bitmap with alpha carries premultiplied pixels and is blended by them.
    if (pixels->colour && pixels->colour->bitsPerPixel == 32 && hasAlpha(*pixels->colour))
        return compositeMapped(*pixels->colour, PIXMAN_OP_OVER, mapping, dc);
    if (pixels->colour && pixels->colour->bitsPerPixel != 32) return E_NOTIMPL;
    return renderMaskedIcon(*pixels, mapping, dc);
}

HRESULT renderRecording(gdi::HDC dc, HRECORDING recording, const RenderMapping& m) {
    const RecordedDrawing* drawing = recordedDrawing(recording);
    if (!drawing) return E_FAIL;
    if (!gdi::internal::dcTarget(dc)) return E_INVALIDARG;
    // The frame's y grows downwards from its top, HIMETRIC y upwards from its bottom.
    // Pixel edges are rounded to the nearest and kept within the 32-bit range.
    auto pixel = [](double v) {
        return static_cast<std::int32_t>(std::clamp(std::floor(v + 0.5), -2147483648.0, 2147483647.0));
    };
    auto toX = [&](double hx) { return pixel(m.x + (hx - m.xSrc) * m.cx / m.cxSrc); };
    auto toY = [&](double fy) { return pixel(m.y + (m.height - fy - m.ySrc) * m.cy / m.cySrc); };
    for (const RecordedFill& fill : drawing->fills) {
        std::int32_t x0 = toX(fill.rect.left), x1 = toX(fill.rect.right);
        std::int32_t y0 = toY(fill.rect.top), y1 = toY(fill.rect.bottom);
        gdi::RECT r{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
        gdi::internal::fillRect(dc, r, fill.colour);
    }
    return S_OK;
}

} // namespace ole::detail
