#pragma once
// A two-pass separable resampler: every output row is first filtered
// horizontally, then the filtered rows are combined vertically. It uses the
// coefficient tables of pixman's separable-convolution filter and picks the
// filter phase of each output pixel exactly as pixman does, so an
// axis-aligned scale comes out as pixman's own two-dimensional convolution
// would give it (to within rounding), for a fraction of the multiplications.

#include <cstdint>
#include <memory>
#include <pixman.h>
#include <vector>

namespace imaging {

// The widest spread a filter is made for, in source pixels per output pixel.
// Shrinking further aliases a little, instead of making filters of millions
// of taps.
constexpr double kMaxSpread = 256.0;

// pixman's parameter list for PIXMAN_FILTER_SEPARABLE_CONVOLUTION.
class SeparableFilter {
  public:
    // `scaleX`, `scaleY`: source pixels per output pixel (the filter's
    // spread), at most kMaxSpread.
    SeparableFilter(double scaleX, double scaleY, pixman_kernel_t reconstruct, pixman_kernel_t sample,
                    int subsampleBits);

    explicit operator bool() const { return m_params != nullptr; }
    const pixman_fixed_t* params() const { return m_params.get(); }
    int count() const { return m_count; }

    int width() const { return pixman_fixed_to_int(m_params[0]); }
    int height() const { return pixman_fixed_to_int(m_params[1]); }
    int bitsX() const { return pixman_fixed_to_int(m_params[2]); }
    int bitsY() const { return pixman_fixed_to_int(m_params[3]); }
    const pixman_fixed_t* xPhases() const { return m_params.get() + 4; }
    const pixman_fixed_t* yPhases() const { return xPhases() + (width() << bitsX()); }

  private:
    struct Free {
        void operator()(pixman_fixed_t* p) const { std::free(p); }
    };
    int m_count = 0; // set by the initialiser of m_params, so declared before it
    std::unique_ptr<pixman_fixed_t[], Free> m_params;
};

// What a tap that falls outside the source reads.
enum class Edge {
    Transparent, // zero, as pixman's PIXMAN_REPEAT_NONE
    Clamp,       // the nearest edge pixel, as PIXMAN_REPEAT_PAD
};

// The taps of one axis. Output pixel i (device coordinate start + i) is centred
// on the source coordinate scale * (start + i + 0.5) + offset, both in pixman's
// 16.16 fixed point as they appear in its transform.
class AxisTaps {
  public:
    AxisTaps(const pixman_fixed_t* phases, int width, int phaseBits, pixman_fixed_t scale,
             pixman_fixed_t offset, int start, int count, int sourceSize, Edge edge);

    int size() const { return static_cast<int>(m_first.size()); }
    int first(int i) const { return m_first[static_cast<std::size_t>(i)]; }
    int taps(int i) const { return m_taps[static_cast<std::size_t>(i)]; }
    const float* weights(int i) const { return m_weights.data() + m_offset[static_cast<std::size_t>(i)]; }
    // The source indices that any output reads: [lowest, highest).
    int lowest() const { return m_lowest; }
    int highest() const { return m_highest; }
    // The first and one past the last output with at least one tap.
    int firstUsed() const;
    int lastUsed() const;

  private:
    std::vector<int> m_first;
    std::vector<int> m_taps;
    std::vector<std::size_t> m_offset;
    std::vector<float> m_weights;
    int m_lowest = 0;
    int m_highest = 0;
};

// Resamples `source` (32-bit pixels, `sourceStride` pixels from one row to
// the next) into `out`: x.size() by y.size() pixels, `outStride` pixels a row.
// Premultiplied pixels are kept valid: no colour channel above its alpha.
// Like the taps, it allocates as it goes and throws std::bad_alloc when
// memory runs out; the platform calls that use them turn that into a status.
void resample(const std::uint32_t* source, std::size_t sourceStride, const AxisTaps& x, const AxisTaps& y,
              std::uint32_t* out, std::size_t outStride, bool premultiplied);

} // namespace imaging
