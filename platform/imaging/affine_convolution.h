#pragma once
// pixman's separable-convolution filter through a general affine transform,
// done here with the same coordinates, phases and coefficients, but with the
// source converted to floating point once and each footprint summed row by
// row, which is several times faster than pixman's per-tap loop.

#include "platform/imaging/resampler.h"

#include <cstddef>
#include <cstdint>
#include <pixman.h>

namespace imaging {

// Fills the w x h pixels of `out` (`outStride` pixels a row) with the
// premultiplied `source` (width x height, `stride` pixels a row) sampled
// through `deviceToSource` at the centres of the device pixels (x0 + i, y0 + j),
// as pixman would composite it with PIXMAN_REPEAT_NONE. Returns false when
// memory runs out.
bool convolveAffine(const std::uint32_t* source, std::size_t stride, int width, int height,
                    const SeparableFilter& filter, const pixman_transform_t& deviceToSource, int x0, int y0,
                    int w, int h, std::uint32_t* out, std::size_t outStride);

} // namespace imaging
