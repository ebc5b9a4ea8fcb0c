#pragma once
// A picture being drawn: premultiplied a8r8g8b8 pixels in a pixman image,
// filled through anti-aliased shapes with solid colours or gradients.

#include "platform/common/pixman_ptr.h"
#include "tools/artwork/shape.h"

#include <cstdint>
#include <string>
#include <vector>

namespace artwork {

// A colour with straight (not premultiplied) alpha.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    Rgba withAlpha(int alpha) const { return {r, g, b, static_cast<std::uint8_t>(alpha)}; }
    bool operator==(const Rgba&) const = default;
};

struct GradientStop {
    double at = 0; // 0..1 along the gradient
    Rgba color;
};

// What a shape is filled with.
class Paint {
  public:
    static Paint solid(Rgba color);
    static Paint linear(Point from, Point to, std::vector<GradientStop> stops);
    static Paint vertical(double top, double bottom, Rgba first, Rgba last);
    static Paint radial(Point centre, double radius, std::vector<GradientStop> stops);

    platform::PixmanImagePtr makeSource() const;

  private:
    enum class Kind { Solid, Linear, Radial };
    Kind m_kind = Kind::Solid;
    Point m_from;
    Point m_to;
    double m_radius = 0;
    std::vector<GradientStop> m_stops;
};

class Canvas {
  public:
    // A transparent picture.
    Canvas(int width, int height);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    pixman_image_t* image() const { return m_image.get(); }

    void fill(const Shape& shape, const Paint& paint);
    void fill(const Shape& shape, Rgba color) { fill(shape, Paint::solid(color)); }
    void fillAll(const Paint& paint);
    // Lays `other` over this picture with its top-left corner at (x, y);
    // OnlyOverPaint keeps it to where this picture is already painted.
    enum class Blend { Over, OnlyOverPaint };
    void draw(const Canvas& other, int x, int y, Blend blend = Blend::Over);

    // Straight-alpha pixel, for checks.
    Rgba pixel(int x, int y) const;

    // Writes the picture as a PNG file; false when it cannot be written.
    bool savePng(const std::string& path) const;

  private:
    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
    platform::PixmanImagePtr m_image;
};

} // namespace artwork
