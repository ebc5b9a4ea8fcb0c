/*
 * Turns a graphics context into a pixman image to draw on. For a device context it uses that
 * context's current target, origin and clip. For a bitmap it wraps the pixels in place, except
 * that a straight-ARGB bitmap is drawn through a premultiplied copy, which the destructor writes
 * back. The object must therefore live until drawing ends. Resolving a bitmap also bumps its
 * version, the counter that marks its pixels as changed.
 */
#include "platform/gdi/dc_target.h"
#include "platform/gdiplus/draw_p.h"
#include "platform/imaging/pixel.h"

#include <new>

namespace gdip::detail {

Status DrawTarget::resolve(const Graphics& g) {
    if (g.dc) {
        auto target = gdi::internal::dcTarget(g.dc);
        if (!target || !target->image) return InvalidParameter;
        image = target->image;
        originX = target->originX;
        originY = target->originY;
        clip = target->clip;
        return Ok;
    }
    Bitmap* b = images().get(g.image);
    if (!b) return InvalidParameter;
    // A bitmap locked for reading refuses drawing.
    if (b->locked) return WrongState;
    clip = gdi::RECT{0, 0, b->width, b->height};
    auto* pixels = reinterpret_cast<std::uint32_t*>(b->bits);
    int strideBytes = static_cast<int>(b->stride);
    if (b->format == PixelFormat32bppARGB) {
        // Compositing works on premultiplied pixels: draw into a premultiplied copy.
        try {
            // One uint32 per pixel with rows packed and no padding, which is why the stride
            // becomes width x 4 below.
            m_copy.resize(static_cast<std::size_t>(b->width) * static_cast<std::size_t>(b->height));
        } catch (const std::bad_alloc&) {
            return OutOfMemory;
        }
        for (int y = 0; y < b->height; ++y)
            convertRow(b->row(y), m_copy.data() + static_cast<std::size_t>(y) * b->width,
                       static_cast<std::size_t>(b->width), PixelFormat32bppARGB, PixelFormat32bppPARGB);
        pixels = m_copy.data();
        strideBytes = b->width * 4;
        m_straight = true;
    }
    // 32bppRGB maps to x8r8g8b8, so its alpha byte is ignored; ARGB (through the copy) and PARGB
    // are both drawn as premultiplied a8r8g8b8.
    pixman_format_code_t format = b->format == PixelFormat32bppRGB ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8;
    m_owned.reset(pixman_image_create_bits(format, b->width, b->height, pixels, strideBytes));
    if (!m_owned) return OutOfMemory;
    image = m_owned.get();
    m_bitmap = b;
    ++b->version;
    return Ok;
}

DrawTarget::~DrawTarget() {
    m_owned.reset();
    // A device-context target or a bitmap drawn in place has nothing to write back.
    if (!m_bitmap || !m_straight) return;
    // Only the pixels that the drawing changed are written back: the way to
    // premultiplied and back would round the colours of faint pixels.
    for (int y = 0; y < m_bitmap->height; ++y) {
        const std::uint32_t* drawn = m_copy.data() + static_cast<std::size_t>(y) * m_bitmap->width;
        std::uint32_t* row = m_bitmap->row(y);
        for (int x = 0; x < m_bitmap->width; ++x)
            if (drawn[x] != imaging::premultiply(row[x])) row[x] = imaging::unpremultiply(drawn[x]);
    }
}

} // namespace gdip::detail
