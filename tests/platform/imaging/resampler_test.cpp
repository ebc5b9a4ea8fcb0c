/*
 * Checks the separable resampler against pixman's own separable convolution with the same filter,
 * transform and picture. It also checks that clamped edges keep a plain picture's colour. Both
 * tests build one AxisTaps per axis from the filter's phases, size and bits, then call resample on
 * premultiplied pixels.
 */
#include "platform/imaging/pixel.h"
#include "platform/imaging/resampler.h"
#include "testing/test_pictures.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using imaging::AxisTaps;
using imaging::SeparableFilter;

// Returns the largest absolute difference over the four 8-bit channels; 0xFF102030 against
// 0xFF122030 gives 2.
int channelDifference(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int s = 0; s < 32; s += 8)
        worst =
            std::max(worst, std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)));
    return worst;
}

TEST(Resampler, AgreesWithPixmansTwoDimensionalConvolution) {
    testpictures::Pixels card = testpictures::cardLike(50, 40);
    std::vector<std::uint32_t> source(card.argb.size());
    // pixman's a8r8g8b8 is premultiplied, so the straight card is converted before either path
    // sees it.
    imaging::premultiplyRow(card.argb.data(), source.data(), source.size());

    for (double zoom : {0.5, 0.75, 1.0, 1.6}) {
        // This is source pixels per destination pixel. Zoom 0.5 gives 2, so the filter widens when
        // shrinking and stays at 1 when enlarging.
        double scale = 1.0 / zoom;
        SeparableFilter filter(std::max(1.0, scale), std::max(1.0, scale), PIXMAN_KERNEL_IMPULSE,
                               PIXMAN_KERNEL_CUBIC, 4);
        ASSERT_TRUE(filter);
        const int w = 90, h = 70;
        // The same fixed-point scale and offset of -3.25 feed pixman's transform and both
        // AxisTaps, so the two paths sample the same points.
        pixman_fixed_t s = pixman_double_to_fixed(scale), offset = pixman_double_to_fixed(-3.25);

        std::vector<std::uint32_t> expected(static_cast<std::size_t>(w) * h, 0u);
        // A stride of 200 bytes is 50 pixels of 4 bytes.
        pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, 50, 40, source.data(), 200);
        pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, expected.data(), w * 4);
        pixman_transform_t t{{{s, 0, offset}, {0, s, offset}, {0, 0, pixman_fixed_1}}};
        pixman_image_set_transform(src, &t);
        pixman_image_set_filter(src, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, filter.params(), filter.count());
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, w, h);
        pixman_image_unref(src);
        pixman_image_unref(dst);

        AxisTaps x(filter.xPhases(), filter.width(), filter.bitsX(), s, offset, 0, w, 50,
                   imaging::Edge::Transparent);
        AxisTaps y(filter.yPhases(), filter.height(), filter.bitsY(), s, offset, 0, h, 40,
                   imaging::Edge::Transparent);
        std::vector<std::uint32_t> out(expected.size());
        imaging::resample(source.data(), 50, x, y, out.data(), w, true);

        int worst = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            worst = std::max(worst, channelDifference(out[i], expected[i]));
            // A red value above alpha would not be a valid premultiplied pixel.
            ASSERT_LE((out[i] >> 16) & 0xFF, out[i] >> 24) << "premultiplied pixels stay valid";
        }
        EXPECT_LE(worst, 2) << "zoom " << zoom;
    }
}

TEST(Resampler, ClampedEdgesKeepAPlainPictureUnchanged) {
    std::vector<std::uint32_t> plain(12 * 8, 0xFF336699u);
    for (double scale : {0.3, 0.5, 1.0, 2.0, 3.7}) {
        SeparableFilter filter(std::max(1.0, scale), std::max(1.0, scale), PIXMAN_KERNEL_IMPULSE,
                               PIXMAN_KERNEL_CUBIC, 4);
        // The output size follows the scale, truncated: 3.7 gives 3 x 2 pixels and 0.5 gives 24 x
        // 16.
        int w = static_cast<int>(12 / scale), h = static_cast<int>(8 / scale);
        pixman_fixed_t s = pixman_double_to_fixed(scale);
        AxisTaps x(filter.xPhases(), filter.width(), filter.bitsX(), s, 0, 0, w, 12, imaging::Edge::Clamp);
        AxisTaps y(filter.yPhases(), filter.height(), filter.bitsY(), s, 0, 0, h, 8, imaging::Edge::Clamp);
        std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h);
        imaging::resample(plain.data(), 12, x, y, out.data(), w, true);
        for (std::uint32_t p : out)
            ASSERT_LE(channelDifference(p, 0xFF336699u), 1) << "scale " << scale;
    }
}

} // namespace
