/*
 * Builds the pictogram geometry shared by the pictures. Each function computes an outline relative
 * to a box or centre and returns it as a Shape or a point list; only drawLock paints into the
 * canvas itself. Outlines handed to Shape::polygon are convex with their points in order. The
 * heart, which is not convex, goes through Shape::fan from an interior point instead.
 */
#include "tools/artwork/icons.h"

#include <cmath>
#include <numbers>

namespace artwork {

void drawLock(Canvas& canvas, double x, double y, double size, const Paint& paint) {
    // All measures are fractions of size; at size 40 the body is 24.8 × 18.4 and starts 17.6 below
    // y.
    const double bodyW = size * 0.62;
    const double bodyH = size * 0.46;
    const double bodyX = x + (size - bodyW) / 2;
    const double bodyY = y + size * 0.44;
    const double shackle = size * 0.2;
    const double cx = x + size / 2;
    Shape lock = Shape::roundRect(bodyX, bodyY, bodyW, bodyH, size * 0.08);
    // The shackle is the upper half of a ring (angles π to 2π point upward on screen), with outer
    // radius 0.27·size and width 0.1·size. The two small rectangles span exactly that band's x
    // range on each side and reach from just above the arc's ends into the body, so one fill draws
    // a single joined piece.
    lock.add(Shape::arc(cx, bodyY - size * 0.02, shackle + size * 0.07, size * 0.1, std::numbers::pi,
                        2 * std::numbers::pi));
    lock.add(Shape::rect(cx - shackle - size * 0.07, bodyY - size * 0.04, size * 0.1, size * 0.06));
    lock.add(Shape::rect(cx + shackle - size * 0.03, bodyY - size * 0.04, size * 0.1, size * 0.06));
    canvas.fill(lock, paint);
}

std::vector<Point> shieldOutline(double x, double y, double w, double h) {
    // The right side: straight down to the shoulder, then a quadratic curve
    // to the bottom point; the left side is its mirror image.
    const Point shoulder{x + w, y + h * 0.6};
    const Point control{x + w, y + h * 0.93};
    const Point tip{x + w / 2, y + h};
    const int steps = 24;
    std::vector<Point> right;
    for (int i = 0; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        double u = 1 - t;
        right.push_back({u * u * shoulder.x + 2 * u * t * control.x + t * t * tip.x,
                         u * u * shoulder.y + 2 * u * t * control.y + t * t * tip.y});
    }
    // The order is top-left, top-right, then the 25 curve points from the shoulder, which makes
    // each side a straight edge down to it. Then come the mirrors of points 23 down to 0, skipping
    // the tip so it is not repeated: 51 points, clockwise on screen.
    std::vector<Point> out = {{x, y}, {x + w, y}};
    out.insert(out.end(), right.begin(), right.end());
    for (int i = steps - 1; i >= 0; --i)
        out.push_back({2 * x + w - right[i].x, right[i].y});
    return out;
}

Shape heart(double x, double y, double w, double h) {
    // The classic heart curve, x = 16 sin³t, y = 13 cos t − 5 cos 2t −
    // 2 cos 3t − cos 4t, which spans 32 × 29 units. It is star-shaped about
    // a point a little above its middle, so a fan from there fills it.
    const int steps = 96;
    std::vector<Point> outline;
    // The loop takes 96 samples and excludes t = 2π, because Shape::fan itself joins the last
    // point back to the first.
    for (int i = 0; i < steps; ++i) {
        double t = 2 * std::numbers::pi * i / steps;
        double ux = 16 * std::pow(std::sin(t), 3);
        double uy = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // Units map into the box with y flipped, since the curve's y grows upward. uy = 12 lands
        // on the top edge and uy = −17 (t = π) on the bottom tip, while t = 0 gives the top-centre
        // notch, 7/29 of the height down.
        outline.push_back({x + (ux + 16) / 32 * w, y + (12 - uy) / 29 * h});
    }
    return Shape::fan({x + w / 2, y + h * 0.45}, outline);
}

Shape chevronDown(double cx, double cy, double size) {
    return Shape::polygon(
        {{cx - size / 2, cy - size / 3}, {cx + size / 2, cy - size / 3}, {cx, cy + size / 3}});
}

Shape chevronRight(double cx, double cy, double size) {
    return Shape::polygon(
        {{cx - size / 3, cy - size / 2}, {cx + size / 3, cy}, {cx - size / 3, cy + size / 2}});
}

Shape circularArrow(double cx, double cy, double radius, double width) {
    const double start = -std::numbers::pi * 0.35;
    // The ring spans 1.55π, from about −63° to 216°, and leaves a 0.45π gap that the head points
    // into.
    const double end = start + std::numbers::pi * 1.55;
    Shape s = Shape::arc(cx, cy, radius, width, start, end);
    // The head sits at the arc's end and points along its clockwise tangent.
    const double mid = radius - width / 2;
    const Point at{cx + mid * std::cos(end), cy + mid * std::sin(end)};
    const Point tangent{-std::sin(end), std::cos(end)};
    const Point normal{std::cos(end), std::sin(end)};
    // The head's base runs across the band, 2.5 × width long so it overhangs both edges; its tip
    // lies 1.6 × width ahead along the tangent.
    const double half = width * 1.25;
    s.add(Shape::polygon({{at.x + normal.x * half, at.y + normal.y * half},
                          {at.x + tangent.x * width * 1.6, at.y + tangent.y * width * 1.6},
                          {at.x - normal.x * half, at.y - normal.y * half}}));
    return s;
}

Shape burst(double cx, double cy, double outer, double inner, int points) {
    Shape s = Shape::circle(cx, cy, inner);
    for (int i = 0; i < points; ++i) {
        // Spikes start straight up and are evenly spaced, so with 8 points they sit every 45°.
        // Each base spans ±π/points at the inner radius, so neighbouring bases meet. Each piece
        // includes the centre, so its polygon covers the wedge down to the middle.
        double a = 2 * std::numbers::pi * i / points - std::numbers::pi / 2;
        double half = std::numbers::pi / points;
        s.add(Shape::polygon({{cx + inner * std::cos(a - half), cy + inner * std::sin(a - half)},
                              {cx + outer * std::cos(a), cy + outer * std::sin(a)},
                              {cx + inner * std::cos(a + half), cy + inner * std::sin(a + half)},
                              {cx, cy}}));
    }
    return s;
}

} // namespace artwork
