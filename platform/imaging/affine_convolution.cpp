/*
 * Converts the whole premultiplied source to floating point once and turns the filter's 16.16
 * phase tables into float weights. For each output row it maps the first pixel centre through the
 * matrix, then steps by the matrix's first column for each pixel. Each sample position is snapped
 * to the filter's phase grid, the footprint's top-left source pixel is found and the footprint is
 * clipped to the source. The footprint is then summed row by row with the x weights, each row sum
 * weighted by its y weight; a footprint wholly outside the source yields 0.
 */
#include "platform/imaging/affine_convolution.h"

#include "platform/imaging/vector4_p.h"

#include <algorithm>
#include <new>
#include <vector>

namespace imaging {

using detail::F4;
using detail::pack;
using detail::unpack;

bool convolveAffine(const std::uint32_t* source, std::size_t stride, int width, int height,
                    const SeparableFilter& filter, const pixman_transform_t& t, int x0, int y0, int w, int h,
                    std::uint32_t* out, std::size_t outStride) {
    const int cw = filter.width(), ch = filter.height();
    // The fraction bits below a phase: with bitsX 2, xShift is 14, which gives four phases a
    // pixel.
    const int xShift = 16 - filter.bitsX(), yShift = 16 - filter.bitsY();
    // Half the footprint less half a pixel, in 16.16: for cw 4, ((4 << 16) - 65536) >> 1 = 98304,
    // so the footprint starts 1.5 pixels before the sample position.
    const pixman_fixed_t xOff = ((cw << 16) - pixman_fixed_1) >> 1;
    const pixman_fixed_t yOff = ((ch << 16) - pixman_fixed_1) >> 1;

    std::vector<F4> pixels;
    std::vector<float> xWeights, yWeights;
    try {
        pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        // One kernel of cw taps for each of the 1 << bitsX phases, stored phase after phase.
        xWeights.resize(static_cast<std::size_t>(cw) << filter.bitsX());
        yWeights.resize(static_cast<std::size_t>(ch) << filter.bitsY());
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * width + x] =
                unpack(source[static_cast<std::size_t>(y) * stride + x]);
    for (std::size_t i = 0; i < xWeights.size(); ++i)
        xWeights[i] = static_cast<float>(filter.xPhases()[i]) * (1.0f / 65536.0f);
    for (std::size_t i = 0; i < yWeights.size(); ++i)
        yWeights[i] = static_cast<float>(filter.yPhases()[i]) * (1.0f / 65536.0f);

    const auto& m = t.matrix;
    for (int r = 0; r < h; ++r) {
        // pixman_transform_point_3d of the row's first pixel centre, then steps of one column.
        const std::int64_t cx = (static_cast<std::int64_t>(x0) << 16) + pixman_fixed_1 / 2;
        const std::int64_t cy = (static_cast<std::int64_t>(y0 + r) << 16) + pixman_fixed_1 / 2;
        // The point is homogeneous with w = 1, hence m[0][2] times pixman_fixed_1; adding 0x8000
        // before the shift rounds the 32.32 product to the nearest 16.16 value.
        std::int64_t vx =
            ((m[0][0] * cx + m[0][1] * cy + static_cast<std::int64_t>(m[0][2]) * pixman_fixed_1 + 0x8000) >>
             16);
        std::int64_t vy =
            ((m[1][0] * cx + m[1][1] * cy + static_cast<std::int64_t>(m[1][2]) * pixman_fixed_1 + 0x8000) >>
             16);
        std::uint32_t* dst = out + static_cast<std::size_t>(r) * outStride;
        // Only the top two rows of the matrix are used, so each step right adds the same column-0
        // increment.
        for (int k = 0; k < w; ++k, vx += m[0][0], vy += m[1][0]) {
            // The phase rounding of pixman's convolution fetcher.
            std::int64_t sx = ((vx >> xShift) << xShift) + ((1 << xShift) >> 1);
            std::int64_t sy = ((vy >> yShift) << yShift) + ((1 << yShift) >> 1);
            // For sx 0x1A000 and cw 4: 0x1A000 - 1 - 0x18000 = 0x1FFF, which shifts to 0, so the
            // taps start at source column 0.
            int x1 = static_cast<int>((sx - pixman_fixed_e - xOff) >> 16);
            int y1 = static_cast<int>((sy - pixman_fixed_e - yOff) >> 16);
            // Taps outside the source are skipped, so they count as transparent under
            // PIXMAN_REPEAT_NONE.
            int i0 = std::max(0, -x1), i1 = std::min(cw, width - x1);
            int j0 = std::max(0, -y1), j1 = std::min(ch, height - y1);
            if (i0 >= i1 || j0 >= j1) {
                dst[k] = 0;
                continue;
            }
            // The top bits of the fraction pick the phase: 0xA000 >> 14 = 2 selects the third
            // kernel.
            const float* fx = xWeights.data() + static_cast<std::size_t>((sx & 0xFFFF) >> xShift) * cw;
            const float* fy = yWeights.data() + static_cast<std::size_t>((sy & 0xFFFF) >> yShift) * ch;
            F4 acc{0.f, 0.f, 0.f, 0.f};
            for (int j = j0; j < j1; ++j) {
                const F4* row = pixels.data() + static_cast<std::size_t>(y1 + j) * width + x1;
                F4 sum{0.f, 0.f, 0.f, 0.f};
                for (int i = i0; i < i1; ++i)
                    sum += row[i] * fx[i];
                acc += sum * fy[j];
            }
            dst[k] = pack(acc, true);
        }
    }
    return true;
}

} // namespace imaging
