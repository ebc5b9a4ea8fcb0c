#pragma once
// Filled areas as lists of triangles, the form pixman rasterises with
// anti-aliased edges. Every builder takes pixel coordinates: the pixel (i, j)
// covers [i, i + 1) × [j, j + 1), so a rectangle from 10 to 20 covers exactly
// the pixels 10 to 19.

#include <pixman.h>

#include <vector>

namespace artwork {

struct Point {
    double x = 0;
    double y = 0;
};

class Shape {
  public:
    // A convex polygon, its points in order around it.
    static Shape polygon(const std::vector<Point>& convex);
    // A polygon that every one of its points sees from `centre`.
    static Shape fan(Point centre, const std::vector<Point>& outline);
    static Shape rect(double x, double y, double w, double h);
    static Shape roundRect(double x, double y, double w, double h, double radius);
    static Shape circle(double cx, double cy, double radius);
    // The band between two outlines with as many points each, point i of
    // one facing point i of the other.
    static Shape band(const std::vector<Point>& outer, const std::vector<Point>& inner);
    static Shape roundRectFrame(double x, double y, double w, double h, double radius, double width);
    static Shape ring(double cx, double cy, double radius, double width);
    // A part of a ring from angle `from` to `to` (radians, clockwise on the
    // screen since y grows downwards).
    static Shape arc(double cx, double cy, double radius, double width, double from, double to);
    // A straight stroke of `width` between two points, with square ends.
    static Shape line(Point a, Point b, double width);

    // Pieces may overlap: their coverage adds up and saturates.
    Shape& add(const Shape& other);

    const std::vector<pixman_triangle_t>& triangles() const { return m_triangles; }

  private:
    void addTriangle(Point a, Point b, Point c);

    std::vector<pixman_triangle_t> m_triangles;
};

// The outline of a rounded rectangle, clockwise from the top-left corner's
// arc, with the same number of points whatever the size.
std::vector<Point> roundRectOutline(double x, double y, double w, double h, double radius);

// A circle's outline of `count` points.
std::vector<Point> circleOutline(double cx, double cy, double radius, int count);

} // namespace artwork
