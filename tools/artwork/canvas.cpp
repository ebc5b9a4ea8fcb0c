/*
 * Draws through pixman. Paint turns a colour or gradient description into a pixman source image.
 * Canvas owns a premultiplied a8r8g8b8 pixel vector that a pixman image wraps, and composites
 * shapes' triangles over it with OVER through those sources. It can also lay one canvas on
 * another. Pixels are unpremultiplied again for reads and for the PNG written through SDL_image.
 */
#include "tools/artwork/canvas.h"

#include "platform/common/sdl_ptr.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <memory>

namespace artwork {
namespace {

// Widens 8-bit components to pixman's 16-bit range by multiplying by 0x101, so 0 stays 0, 255
// becomes 0xFFFF and 0x80 becomes 0x8080.
pixman_color_t straightColor(Rgba c) {
    return {static_cast<std::uint16_t>(c.r * 0x101), static_cast<std::uint16_t>(c.g * 0x101),
            static_cast<std::uint16_t>(c.b * 0x101), static_cast<std::uint16_t>(c.a * 0x101)};
}

// A solid fill takes premultiplied components, unlike gradient stops, which
// pixman premultiplies itself while it interpolates.
pixman_color_t premultipliedColor(Rgba c) {
    // Scales each colour component by alpha while widening. For example, v = 200 with a = 128
    // gives 200 * 128 * 257 / 255 = 25800, about half of 200's full 16-bit value of 51400.
    auto mul = [&](std::uint8_t v) { return static_cast<std::uint16_t>(v * c.a * 0x101 / 255); };
    return {mul(c.r), mul(c.g), mul(c.b), static_cast<std::uint16_t>(c.a * 0x101)};
}

pixman_point_fixed_t fixedPoint(Point p) {
    return {pixman_double_to_fixed(p.x), pixman_double_to_fixed(p.y)};
}

} // namespace

// Only the first stop is read for a solid paint; the kind already defaults to Solid.
Paint Paint::solid(Rgba color) {
    Paint p;
    p.m_stops = {{0, color}};
    return p;
}

Paint Paint::linear(Point from, Point to, std::vector<GradientStop> stops) {
    Paint p;
    p.m_kind = Kind::Linear;
    p.m_from = from;
    p.m_to = to;
    p.m_stops = std::move(stops);
    return p;
}

Paint Paint::vertical(double top, double bottom, Rgba first, Rgba last) {
    // Both end points have x = 0, so the colour changes only with y, from `first` at `top` to
    // `last` at `bottom`.
    return linear({0, top}, {0, bottom}, {{0, first}, {1, last}});
}

Paint Paint::radial(Point centre, double radius, std::vector<GradientStop> stops) {
    Paint p;
    p.m_kind = Kind::Radial;
    p.m_from = centre;
    p.m_radius = radius;
    p.m_stops = std::move(stops);
    return p;
}

// Solid paints use premultiplied colour, while gradient stops stay straight. The radial gradient
// uses the same centre for both circles with an inner radius of 0, so the colour spreads out from
// a point. The result can be null when pixman fails to make the image, and fill() checks for that.
platform::PixmanImagePtr Paint::makeSource() const {
    if (m_kind == Kind::Solid) {
        pixman_color_t c = premultipliedColor(m_stops.front().color);
        return platform::PixmanImagePtr(pixman_image_create_solid_fill(&c));
    }
    std::vector<pixman_gradient_stop_t> stops;
    for (const GradientStop& s : m_stops)
        stops.push_back({pixman_double_to_fixed(s.at), straightColor(s.color)});
    pixman_point_fixed_t from = fixedPoint(m_from);
    platform::PixmanImagePtr source;
    if (m_kind == Kind::Linear) {
        pixman_point_fixed_t to = fixedPoint(m_to);
        source.reset(
            pixman_image_create_linear_gradient(&from, &to, stops.data(), static_cast<int>(stops.size())));
    } else {
        source.reset(pixman_image_create_radial_gradient(&from, &from, 0, pixman_double_to_fixed(m_radius),
                                                         stops.data(), static_cast<int>(stops.size())));
    }
    // PAD repeat gives points before the first stop or past the last the end colours instead of
    // transparency.
    if (source) pixman_image_set_repeat(source.get(), PIXMAN_REPEAT_PAD);
    return source;
}

// The zeroed vector starts the picture fully transparent. m_pixels must be declared before
// m_image, because the image is made over the vector's memory with a stride of width * 4 bytes;
// the image points into this object, which is why copying is deleted.
Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height, 0u),
      m_image(pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, m_pixels.data(), width * 4)) {}

// An empty shape or a failed source draws nothing. Otherwise the triangles are rasterised into an
// a8 coverage mask, which gives anti-aliased edges, and the paint is laid OVER through that mask.
void Canvas::fill(const Shape& shape, const Paint& paint) {
    const auto& triangles = shape.triangles();
    if (triangles.empty()) return;
    platform::PixmanImagePtr source = paint.makeSource();
    if (!source) return;
    pixman_composite_triangles(PIXMAN_OP_OVER, source.get(), m_image.get(), PIXMAN_a8, 0, 0, 0, 0,
                               static_cast<int>(triangles.size()), triangles.data());
}

void Canvas::fillAll(const Paint& paint) {
    fill(Shape::rect(0, 0, m_width, m_height), paint);
}

// ATOP shows `other` only where this picture already has alpha and leaves this picture's alpha
// unchanged, so strokes outside the painted area vanish.
void Canvas::draw(const Canvas& other, int x, int y, Blend blend) {
    pixman_image_composite32(blend == Blend::Over ? PIXMAN_OP_OVER : PIXMAN_OP_ATOP, other.image(), nullptr,
                             m_image.get(), 0, 0, 0, 0, x, y, other.width(), other.height());
}

Rgba Canvas::pixel(int x, int y) const {
    std::uint32_t p = m_pixels[static_cast<std::size_t>(y) * m_width + x];
    std::uint32_t a = p >> 24;
    // Fully transparent pixels return transparent black, which avoids dividing by zero.
    if (a == 0) return {0, 0, 0, 0};
    // Unpremultiplies with rounding. For example, a stored 64 at alpha 128 gives (64 * 255 + 64) /
    // 128 = 128.
    auto un = [&](int shift) { return static_cast<std::uint8_t>((((p >> shift) & 0xFF) * 255 + a / 2) / a); };
    return {un(16), un(8), un(0), static_cast<std::uint8_t>(a)};
}

// Returns false when either the surface cannot be created or IMG_SavePNG reports an error.
bool Canvas::savePng(const std::string& path) const {
    platform::SdlSurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return false;
    // PNG keeps straight alpha: undo the premultiplication row by row.
    for (int y = 0; y < m_height; ++y) {
        // Rows are addressed through the surface pitch, which can be larger than width * 4.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < m_width; ++x) {
            Rgba c = pixel(x, y);
            row[x] = static_cast<std::uint32_t>(c.a) << 24 | static_cast<std::uint32_t>(c.r) << 16 |
                     static_cast<std::uint32_t>(c.g) << 8 | c.b;
        }
    }
    return IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

} // namespace artwork
