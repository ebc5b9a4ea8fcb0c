/*
 * Builds every Shape from point outlines. Helpers produce rounded-rectangle and circle outlines,
 * and the static builders split outlines into triangles either as fans or as paired bands.
 * addTriangle converts each corner to pixman's fixed-point form as it stores it. Shapes only grow,
 * through the builders and add, and are read back through triangles() when filled.
 */
#include "tools/artwork/shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artwork {
namespace {

// Points per quarter of a rounded corner: enough for a smooth edge at the
// radii the pictures use.
constexpr int kCornerSteps = 10;

pixman_point_fixed_t fixedPoint(Point p) {
    // pixman_double_to_fixed converts to pixman's 16.16 fixed-point coordinates.
    return {pixman_double_to_fixed(p.x), pixman_double_to_fixed(p.y)};
}

int circleSteps(double radius) {
    // This gives about 2.5 points per pixel of radius, held between 24 and 160: radius 4 gives 24,
    // radius 20 gives 50 and radius 100 gives 160.
    return std::clamp(static_cast<int>(radius * 2.5), 24, 160);
}

} // namespace

std::vector<Point> roundRectOutline(double x, double y, double w, double h, double radius) {
    // The clamp keeps the corner arcs from crossing. A negative radius, which roundRectFrame can
    // pass for its inner edge, becomes 0 and gives square corners whose points all coincide.
    double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
    // Corner centres clockwise from the top-left, each with its quarter.
    const Point centres[4] = {{x + r, y + r}, {x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}};
    std::vector<Point> out;
    out.reserve(4 * (kCornerSteps + 1));
    for (int corner = 0; corner < 4; ++corner) {
        // Corner k sweeps a quarter turn from π + kπ/2, so the top-left corner runs from the left
        // side to the top and the next corners follow clockwise. Every corner has 11 points, 44 in
        // all, which lets band pair two outlines point by point.
        double start = std::numbers::pi * (1.0 + 0.5 * corner);
        for (int i = 0; i <= kCornerSteps; ++i) {
            double a = start + 0.5 * std::numbers::pi * i / kCornerSteps;
            out.push_back({centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
        }
    }
    return out;
}

std::vector<Point> circleOutline(double cx, double cy, double radius, int count) {
    std::vector<Point> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        double a = 2 * std::numbers::pi * i / count;
        out.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    return out;
}

void Shape::addTriangle(Point a, Point b, Point c) {
    m_triangles.push_back({fixedPoint(a), fixedPoint(b), fixedPoint(c)});
}

Shape Shape::polygon(const std::vector<Point>& convex) {
    Shape s;
    // Triangles fan out from the first point: n points give n − 2 triangles, and fewer than three
    // points give an empty shape.
    for (std::size_t i = 1; i + 1 < convex.size(); ++i)
        s.addTriangle(convex[0], convex[i], convex[i + 1]);
    return s;
}

Shape Shape::fan(Point centre, const std::vector<Point>& outline) {
    Shape s;
    for (std::size_t i = 0; i < outline.size(); ++i)
        s.addTriangle(centre, outline[i], outline[(i + 1) % outline.size()]);
    return s;
}

Shape Shape::rect(double x, double y, double w, double h) {
    return polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Shape Shape::roundRect(double x, double y, double w, double h, double radius) {
    return polygon(roundRectOutline(x, y, w, h, radius));
}

Shape Shape::circle(double cx, double cy, double radius) {
    return polygon(circleOutline(cx, cy, radius, circleSteps(radius)));
}

Shape Shape::band(const std::vector<Point>& outer, const std::vector<Point>& inner) {
    Shape s;
    // Points past the shorter outline are ignored. Each pair of neighbouring points becomes a quad
    // split into two triangles, wrapping from the last pair back to the first.
    std::size_t n = std::min(outer.size(), inner.size());
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        s.addTriangle(outer[i], outer[j], inner[j]);
        s.addTriangle(outer[i], inner[j], inner[i]);
    }
    return s;
}

Shape Shape::roundRectFrame(double x, double y, double w, double h, double radius, double width) {
    return band(roundRectOutline(x, y, w, h, radius),
                roundRectOutline(x + width, y + width, w - 2 * width, h - 2 * width, radius - width));
}

Shape Shape::ring(double cx, double cy, double radius, double width) {
    // Both circles take their point count from the outer radius, so their points stay paired for
    // band.
    int n = circleSteps(radius);
    return band(circleOutline(cx, cy, radius, n), circleOutline(cx, cy, radius - width, n));
}

Shape Shape::arc(double cx, double cy, double radius, double width, double from, double to) {
    Shape s;
    // The segment count is the full-circle count scaled by the swept fraction, with at least 4:
    // radius 20 over a half turn gives 25. Because of abs, `to` may be less than `from`, and the
    // angles then simply run backwards.
    int n = std::max(4, static_cast<int>(circleSteps(radius) * std::abs(to - from) / (2 * std::numbers::pi)));
    double inner = radius - width;
    for (int i = 0; i < n; ++i) {
        double a0 = from + (to - from) * i / n;
        double a1 = from + (to - from) * (i + 1) / n;
        Point o0{cx + radius * std::cos(a0), cy + radius * std::sin(a0)};
        Point o1{cx + radius * std::cos(a1), cy + radius * std::sin(a1)};
        Point i0{cx + inner * std::cos(a0), cy + inner * std::sin(a0)};
        Point i1{cx + inner * std::cos(a1), cy + inner * std::sin(a1)};
        s.addTriangle(o0, o1, i1);
        s.addTriangle(o0, i1, i0);
    }
    return s;
}

Shape Shape::line(Point a, Point b, double width) {
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    double length = std::hypot(dx, dy);
    // A zero-length stroke has no direction for its normal, so it yields an empty shape instead of
    // dividing by zero.
    if (length == 0) return {};
    double nx = -dy / length * width / 2;
    double ny = dx / length * width / 2;
    return polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
}

Shape& Shape::add(const Shape& other) {
    m_triangles.insert(m_triangles.end(), other.m_triangles.begin(), other.m_triangles.end());
    return *this;
}

} // namespace artwork
