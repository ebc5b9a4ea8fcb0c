/*
 * Resamples in two passes using pixman's separable-convolution tables. SeparableFilter obtains
 * those tables. AxisTaps turns one axis's phases into, for each output, a first source index, a
 * tap count and a run of float weights over consecutive source indices. resample filters each
 * needed source row horizontally into a float buffer, then sums that buffer down each column into
 * packed pixels.
 */
#include "platform/imaging/resampler.h"

#include "platform/imaging/vector4_p.h"

#include <algorithm>
#include <cmath>

namespace imaging {

using detail::F4;
using detail::pack;
using detail::unpack;

// Spreads above kMaxSpread are capped, so the filter width stays bounded. Both axes use the same
// kernels and subsample bits, and pixman writes the parameter count into m_count.
SeparableFilter::SeparableFilter(double scaleX, double scaleY, pixman_kernel_t reconstruct,
                                 pixman_kernel_t sample, int subsampleBits)
    : m_params(pixman_filter_create_separable_convolution(
          &m_count, pixman_double_to_fixed(std::min(scaleX, kMaxSpread)),
          pixman_double_to_fixed(std::min(scaleY, kMaxSpread)), reconstruct, reconstruct, sample, sample,
          subsampleBits, subsampleBits)) {}

AxisTaps::AxisTaps(const pixman_fixed_t* phases, int width, int phaseBits, pixman_fixed_t scale,
                   pixman_fixed_t offset, int start, int count, int sourceSize, Edge edge) {
    // Only phaseBits bits of the fractional position select a phase; the lower 16 - phaseBits bits
    // are rounded away.
    const int shift = 16 - phaseBits;
    // This is half of (width - 1) pixels in 16.16. For width 4 it is 1.5 pixels, which puts the
    // centre between the second and third taps.
    const pixman_fixed_t centreOffset = ((width << 16) - pixman_fixed_1) >> 1;
    m_first.reserve(static_cast<std::size_t>(count));
    m_taps.reserve(static_cast<std::size_t>(count));
    m_offset.reserve(static_cast<std::size_t>(count));
    m_weights.reserve(static_cast<std::size_t>(count) * static_cast<std::size_t>(width));
    // The bounds start inverted, so the first tap found sets both of them.
    m_lowest = sourceSize;
    m_highest = 0;

    for (int i = 0; i < count; ++i) {
        // pixman_transform_point_3d, then the phase rounding of its convolution
        // fetcher, in 64 bits so that wide pictures cannot overflow.
        std::int64_t centre = (static_cast<std::int64_t>(start + i) << 16) + pixman_fixed_1 / 2;
        std::int64_t v = (static_cast<std::int64_t>(scale) * centre +
                          static_cast<std::int64_t>(offset) * pixman_fixed_1 + 0x8000) >>
                         16;
        // Snaps v to the middle of its phase interval. With phaseBits 4 the shift is 12, so v is
        // truncated to a multiple of 4096 and then 2048 is added.
        std::int64_t snapped = ((v >> shift) << shift) + ((1 << shift) >> 1);
        int phase = static_cast<int>((snapped & 0xFFFF) >> shift);
        // The first tap's source index is the centre minus pixman_fixed_e and centreOffset,
        // floored by the arithmetic shift.
        int x1 = static_cast<int>((snapped - pixman_fixed_e - centreOffset) >> 16);
        const pixman_fixed_t* w = phases + phase * width;

        // Taps run left to right, so their clamped source indices never decrease.
        std::size_t begin = m_weights.size();
        // lo is the first source index written for this output and last is the current one; -1
        // means none yet.
        int lo = -1, last = -1;
        for (int j = 0; j < width; ++j) {
            if (w[j] == 0) continue;
            int s = x1 + j;
            if (s < 0 || s >= sourceSize) {
                if (edge == Edge::Transparent) continue;
                s = std::clamp(s, 0, sourceSize - 1);
            }
            if (lo < 0) {
                lo = last = s;
                m_weights.push_back(0.f);
            }
            // A gap between indices gets zero weights, keeping one weight per index from lo to
            // last. Clamped taps beyond an edge all add into the edge pixel's weight.
            for (; last < s; ++last)
                m_weights.push_back(0.f);
            m_weights.back() += static_cast<float>(w[j]) * (1.0f / 65536.0f);
        }
        m_first.push_back(lo < 0 ? 0 : lo);
        m_taps.push_back(lo < 0 ? 0 : last - lo + 1);
        m_offset.push_back(begin);
        if (lo >= 0) {
            m_lowest = std::min(m_lowest, lo);
            m_highest = std::max(m_highest, last + 1);
        }
    }
    // When no output has any tap, the read range collapses to [0, 0).
    if (m_highest <= m_lowest) m_lowest = m_highest = 0;
    // An output without taps reads nothing; its first index stays inside
    // what is read, so that a pointer to it never leaves the row.
    for (std::size_t i = 0; i < m_first.size(); ++i)
        if (m_taps[i] == 0) m_first[i] = m_lowest;
}

// Returns size() when no output has a tap; lastUsed then returns 0.
int AxisTaps::firstUsed() const {
    int i = 0;
    while (i < size() && m_taps[static_cast<std::size_t>(i)] == 0)
        ++i;
    return i;
}

int AxisTaps::lastUsed() const {
    int i = size();
    while (i > 0 && m_taps[static_cast<std::size_t>(i - 1)] == 0)
        --i;
    return i;
}

void resample(const std::uint32_t* source, std::size_t sourceStride, const AxisTaps& x, const AxisTaps& y,
              std::uint32_t* out, std::size_t outStride, bool premultiplied) {
    const int outW = x.size(), outH = y.size();
    const int rowLo = y.lowest(), rowHi = y.highest();
    const int colLo = x.lowest(), colHi = x.highest();
    const auto interW = static_cast<std::size_t>(outW);

    // Horizontal pass over the source rows that the vertical taps read.
    std::vector<F4> rowIn(static_cast<std::size_t>(std::max(colHi - colLo, 1)));
    // Both buffers hold at least one element, so their data pointers stay valid when no rows or
    // columns are read.
    std::vector<F4> inter(interW * static_cast<std::size_t>(std::max(rowHi - rowLo, 1)));
    for (int r = rowLo; r < rowHi; ++r) {
        const std::uint32_t* in = source + static_cast<std::size_t>(r) * sourceStride;
        for (int c = colLo; c < colHi; ++c)
            rowIn[static_cast<std::size_t>(c - colLo)] = unpack(in[c]);
        F4* dst = inter.data() + static_cast<std::size_t>(r - rowLo) * interW;
        for (int i = 0; i < outW; ++i) {
            // first(i) lies within [colLo, colHi) even for outputs without taps, so s points
            // inside rowIn.
            const F4* s = rowIn.data() + (x.first(i) - colLo);
            const float* w = x.weights(i);
            F4 acc{0.f, 0.f, 0.f, 0.f};
            for (int j = 0, n = x.taps(i); j < n; ++j)
                acc += s[j] * w[j];
            dst[i] = acc;
        }
    }

    // Vertical pass, each output pixel summed in a register down its column.
    for (int o = 0; o < outH; ++o) {
        std::uint32_t* dst = out + static_cast<std::size_t>(o) * outStride;
        const int n = y.taps(o);
        // An output row with no vertical taps is written fully transparent.
        if (n == 0) {
            std::fill(dst, dst + outW, 0u);
            continue;
        }
        const float* w = y.weights(o);
        // Row y.first(o) of the buffer is its offset from rowLo, since only rows rowLo to rowHi
        // were filtered.
        const F4* column = inter.data() + static_cast<std::size_t>(y.first(o) - rowLo) * interW;
        for (std::size_t i = 0; i < interW; ++i, ++column) {
            F4 acc{0.f, 0.f, 0.f, 0.f};
            const F4* p = column;
            for (int j = 0; j < n; ++j, p += interW)
                acc += *p * w[j];
            // pack rounds and clamps the float sums, which can overshoot 0..255 with negative
            // filter lobes.
            dst[i] = pack(acc, premultiplied);
        }
    }
}

} // namespace imaging
