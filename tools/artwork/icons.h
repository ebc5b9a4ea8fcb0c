#pragma once
// Small pictograms shared by the pictures, each drawn in one paint into a
// square or a box.

#include "tools/artwork/canvas.h"

#include <vector>

namespace artwork {

// A padlock centred in a `size` square at (x, y).
void drawLock(Canvas& canvas, double x, double y, double size, const Paint& paint);

// The outline of a heraldic shield filling the box: flat top, straight sides,
// rounding to a point at the bottom centre. Convex.
std::vector<Point> shieldOutline(double x, double y, double w, double h);

// A heart filling the box.
Shape heart(double x, double y, double w, double h);

// A triangle pointing down (or right) centred at (cx, cy).
Shape chevronDown(double cx, double cy, double size);
Shape chevronRight(double cx, double cy, double size);

// A circular arrow turning clockwise around (cx, cy): most of a ring and a
// head at its end.
Shape circularArrow(double cx, double cy, double radius, double width);

// A burst: a star of `points` spikes.
Shape burst(double cx, double cy, double outer, double inner, int points);

} // namespace artwork
