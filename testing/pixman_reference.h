#pragma once
// What the graphics library's drawing must match: the same composite done
// directly with pixman, for the tests and the benchmark.

#include <cmath>
#include <cstdint>
#include <pixman.h>
#include <vector>

namespace reference {

// A map from source pixel coordinates to the target's:
// (m11 x + m21 y + dx, m12 x + m22 y + dy).
struct Placement {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
};

// The transform of a picture drawn as the image control composes it: centred
// in a cw x ch area, turned by `degrees` about the area's centre and scaled by
// `zoom`, with the drawing's own top-left corner at (left, top).
inline Placement centred(double cw, double ch, double zoom, double degrees, double left, double top) {
    double r = degrees * M_PI / 180.0, c = std::cos(r), s = std::sin(r);
    Placement p{zoom * c, zoom * s, -zoom * s, zoom * c, 0, 0};
    p.dx = cw / 2 + zoom * (left * c - top * s);
    p.dy = ch / 2 + zoom * (left * s + top * c);
    return p;
}

// Composites premultiplied `source` (w x h) source-over into premultiplied
// `target` (tw x th) through `place`, with pixman's separable-convolution
// filter (a bicubic kernel widened to the scale), or as a plain copy when
// `filtered` is false, under a solid mask of `opacity` when it is below 255.
inline void draw(const std::uint32_t* source, int w, int h, std::uint32_t* target, int tw, int th,
                 const Placement& place, bool filtered, int opacity, int subsampleBits = 4) {
    double det = place.m11 * place.m22 - place.m12 * place.m21;
    double i11 = place.m22 / det, i12 = -place.m12 / det, i21 = -place.m21 / det, i22 = place.m11 / det;
    double idx = -(i11 * place.dx + i21 * place.dy), idy = -(i12 * place.dx + i22 * place.dy);

    pixman_image_t* src =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, const_cast<std::uint32_t*>(source), w * 4);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, tw, th, target, tw * 4);
    pixman_image_t* mask = nullptr;
    if (opacity < 255) {
        pixman_color_t colour{0, 0, 0, static_cast<std::uint16_t>(opacity * 257)};
        mask = pixman_image_create_solid_fill(&colour);
    }
    pixman_fixed_t* params = nullptr;
    if (filtered) {
        pixman_transform_t t{
            {{pixman_double_to_fixed(i11), pixman_double_to_fixed(i21), pixman_double_to_fixed(idx)},
             {pixman_double_to_fixed(i12), pixman_double_to_fixed(i22), pixman_double_to_fixed(idy)},
             {0, 0, pixman_fixed_1}}};
        pixman_image_set_transform(src, &t);
        int n = 0;
        params = pixman_filter_create_separable_convolution(
            &n, pixman_double_to_fixed(std::max(1.0, std::hypot(i11, i21))),
            pixman_double_to_fixed(std::max(1.0, std::hypot(i12, i22))), PIXMAN_KERNEL_IMPULSE,
            PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_CUBIC, PIXMAN_KERNEL_CUBIC, subsampleBits, subsampleBits);
        pixman_image_set_filter(src, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, n);
        pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, 0, 0, tw, th);
    } else {
        int ox = static_cast<int>(std::lround(place.dx)), oy = static_cast<int>(std::lround(place.dy));
        pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, ox, oy, w, h);
    }
    std::free(params);
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(src);
    pixman_image_unref(dst);
}

} // namespace reference
