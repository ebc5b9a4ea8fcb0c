#pragma once
// A 2-D affine transform in the library's convention: a point (x, y) maps to
// (m11 x + m21 y + dx, m12 x + m22 y + dy). Private to the gdiplus library.

#include <cmath>

namespace gdip::detail {

struct Affine {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

    double x(double px, double py) const { return m11 * px + m21 * py + dx; }
    double y(double px, double py) const { return m12 * px + m22 * py + dy; }

    // `first`, then `second`.
    static Affine then(const Affine& first, const Affine& second) {
        const Affine& a = first;
        const Affine& b = second;
        return Affine{b.m11 * a.m11 + b.m21 * a.m12,      b.m12 * a.m11 + b.m22 * a.m12,
                      b.m11 * a.m21 + b.m21 * a.m22,      b.m12 * a.m21 + b.m22 * a.m22,
                      b.m11 * a.dx + b.m21 * a.dy + b.dx, b.m12 * a.dx + b.m22 * a.dy + b.dy};
    }

    static Affine translation(double tx, double ty) { return Affine{1, 0, 0, 1, tx, ty}; }
    static Affine scaling(double sx, double sy) { return Affine{sx, 0, 0, sy, 0, 0}; }

    // Clockwise on a y-down surface for positive degrees; quarter turns are exact.
    static Affine rotation(double degrees) {
        double turns = std::fmod(degrees, 360.0);
        if (turns < 0) turns += 360.0;
        double c, s;
        if (turns == 0.0) {
            c = 1, s = 0;
        } else if (turns == 90.0) {
            c = 0, s = 1;
        } else if (turns == 180.0) {
            c = -1, s = 0;
        } else if (turns == 270.0) {
            c = 0, s = -1;
        } else {
            double r = degrees * (M_PI / 180.0);
            c = std::cos(r), s = std::sin(r);
        }
        return Affine{c, s, -s, c, 0, 0};
    }

    double determinant() const { return m11 * m22 - m12 * m21; }

    // False for a transform that flattens the plane.
    bool inverse(Affine& out) const {
        double det = determinant();
        if (!std::isfinite(det) || std::fabs(det) < 1e-12) return false;
        double i11 = m22 / det, i12 = -m12 / det, i21 = -m21 / det, i22 = m11 / det;
        out = Affine{i11, i12, i21, i22, -(i11 * dx + i21 * dy), -(i12 * dx + i22 * dy)};
        return true;
    }
};

} // namespace gdip::detail
