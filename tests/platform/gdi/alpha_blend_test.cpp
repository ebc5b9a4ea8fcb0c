/*
 * Checks gdi::AlphaBlend against a reference written here. The reference does premultiplied
 * source-over per channel, scaled by a constant alpha. Each parameterised case blends one source
 * pixel over one destination pixel through two 1×1 DIB DCs and compares the result with the
 * reference. Further tests check clipping to the destination, arguments that make the call fail
 * and leave the destination untouched, DCs without pixels, and unpacking a BlendFunction from a
 * 32-bit value.
 */
#include "tests/platform/gdi/dib_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using gditest::DibDc;

// Pixels are 0xAARRGGBB, so shift 24 gives alpha and shifts 16, 8 and 0 give red, green and blue.
std::uint32_t channel(std::uint32_t p, int shift) {
    return (p >> shift) & 0xFF;
}

// x·y/255 rounded to the nearest.
std::uint32_t mul(std::uint32_t x, std::uint32_t y) {
    // For example, 128·128/255 is 64.25, which rounds to 64, and 128·255/255 is exactly 128.
    return static_cast<std::uint32_t>(std::lround(x * y / 255.0));
}

// Premultiplied source-over with a constant alpha, channel by channel.
std::uint32_t reference(std::uint32_t src, std::uint32_t dst, std::uint32_t constantAlpha, bool perPixel) {
    // Without per-pixel alpha, the source alpha byte is forced to 255, so only the constant alpha
    // weighs the source.
    if (!perPixel) src |= 0xFF000000u;
    // In HalfAlphaOverOpaque (src 0x80400000, dst 0xFF0000FF, constant 255), srcAlpha is 128 and
    // the destination weight is 127. Blue is 0 plus mul(255, 127), which is 0x7F. Red is 0x40.
    // Alpha is 128 plus 127, which is 255. The result is 0xFF40007F.
    std::uint32_t srcAlpha = mul(channel(src, 24), constantAlpha);
    std::uint32_t out = 0;
    for (int shift : {0, 8, 16, 24}) {
        std::uint32_t s = mul(channel(src, shift), constantAlpha);
        // The sum is clamped to 255, so a source that is not premultiplied cannot carry over into
        // the next channel.
        out |= std::min<std::uint32_t>(255, s + mul(channel(dst, shift), 255 - srcAlpha)) << shift;
    }
    return out;
}

struct BlendCase {
    const char* what;
    std::uint32_t src;
    std::uint32_t dst;
    std::uint8_t constantAlpha;
    // Either gdi::AC_SRC_ALPHA for per-pixel alpha or 0 for none. The reference is told which one
    // through its perPixel flag.
    std::uint8_t alphaFormat;
};

class AlphaBlendValues : public testing::TestWithParam<BlendCase> {};

TEST_P(AlphaBlendValues, MatchPremultipliedSourceOver) {
    const BlendCase& c = GetParam();
    DibDc src(1, 1, {c.src});
    DibDc dst(1, 1, {c.dst});
    gdi::BlendFunction blend{gdi::AC_SRC_OVER, 0, c.constantAlpha, c.alphaFormat};
    ASSERT_TRUE(gdi::AlphaBlend(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 1, 1, blend));
    EXPECT_EQ(dst.dib().at(0, 0),
              reference(c.src, c.dst, c.constantAlpha, c.alphaFormat == gdi::AC_SRC_ALPHA));
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, AlphaBlendValues,
    testing::Values(BlendCase{"OpaqueSourceReplaces", 0xFF102030, 0xFF808080, 255, gdi::AC_SRC_ALPHA},
                    BlendCase{"TransparentSourceKeeps", 0x00000000, 0xFF808080, 255, gdi::AC_SRC_ALPHA},
                    BlendCase{"HalfAlphaOverOpaque", 0x80400000, 0xFF0000FF, 255, gdi::AC_SRC_ALPHA},
                    BlendCase{"HalfAlphaOverTransparent", 0x80400000, 0x00000000, 255, gdi::AC_SRC_ALPHA},
                    BlendCase{"ConstantAlphaOnOpaque", 0xFFFF0000, 0xFF0000FF, 128, gdi::AC_SRC_ALPHA},
                    BlendCase{"ConstantAndPixelAlpha", 0x80808080, 0xFF202020, 64, gdi::AC_SRC_ALPHA},
                    BlendCase{"ZeroConstantAlphaKeeps", 0xFFFFFFFF, 0xFF123456, 0, gdi::AC_SRC_ALPHA},
                    BlendCase{"WithoutPixelAlphaTheSourceIsOpaque", 0x00FF0000, 0xFF0000FF, 255, 0},
                    BlendCase{"WithoutPixelAlphaOnlyTheConstantCounts", 0x00FF0000, 0xFF0000FF, 128, 0}),
    gditest::ByWhat());

// The destination is at (1, −1), so only source pixel (0, 1) lands inside it, on destination (1,
// 0), which is index 1. The other three source pixels fall on row −1 or column 2 and are dropped.
TEST(AlphaBlend, IsClippedToTheDestination) {
    DibDc src(2, 2, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004});
    DibDc dst(2, 2);
    gdi::BlendFunction blend{gdi::AC_SRC_OVER, 0, 255, gdi::AC_SRC_ALPHA};
    ASSERT_TRUE(gdi::AlphaBlend(dst.dc(), 1, -1, 2, 2, src.dc(), 0, 0, 2, 2, blend));
    EXPECT_EQ(dst.dib().all(), (std::vector<std::uint32_t>{0, 0xFF000003, 0, 0}));
}

struct RefusedBlend {
    const char* what;
    int xSrc, ySrc, wSrc, hSrc, wDst, hDst;
    gdi::BlendFunction blend;
};

class AlphaBlendRefuses : public testing::TestWithParam<RefusedBlend> {};

// The source is opaque white, so any pixel the refused call wrote would show as nonzero in the
// zeroed destination.
TEST_P(AlphaBlendRefuses, AndLeavesTheDestination) {
    const RefusedBlend& c = GetParam();
    DibDc src(2, 2, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
    DibDc dst(2, 2);
    EXPECT_FALSE(
        gdi::AlphaBlend(dst.dc(), 0, 0, c.wDst, c.hDst, src.dc(), c.xSrc, c.ySrc, c.wSrc, c.hSrc, c.blend));
    EXPECT_EQ(dst.dib().all(), std::vector<std::uint32_t>(4, 0));
}

constexpr gdi::BlendFunction kOver{gdi::AC_SRC_OVER, 0, 255, gdi::AC_SRC_ALPHA};

// The refused cases are a 1×1 source stretched to 2×2, a 2-wide source starting at x = 1 in a
// 2-wide bitmap, empty rectangles, operation 1, flags 1, and alpha format 2.
INSTANTIATE_TEST_SUITE_P(
    Arguments, AlphaBlendRefuses,
    testing::Values(RefusedBlend{"Stretching", 0, 0, 1, 1, 2, 2, kOver},
                    RefusedBlend{"SourceOutsideItsBitmap", 1, 0, 2, 2, 2, 2, kOver},
                    RefusedBlend{"EmptyRectangle", 0, 0, 0, 0, 0, 0, kOver},
                    RefusedBlend{"AnotherOperation", 0, 0, 2, 2, 2, 2, gdi::BlendFunction{1, 0, 255, 1}},
                    RefusedBlend{"Flags", 0, 0, 2, 2, 2, 2, gdi::BlendFunction{0, 1, 255, 1}},
                    RefusedBlend{"UnknownAlphaFormat", 0, 0, 2, 2, 2, 2, gdi::BlendFunction{0, 0, 255, 2}}),
    gditest::ByWhat());

// A DC fresh from CreateCompatibleDC has no pixels of its own, so it fails both as the destination
// and as the source.
TEST(AlphaBlend, NeedsPixelsOnBothSides) {
    DibDc src(1, 1);
    gdi::HDC stockOnly = gdi::CreateCompatibleDC({});
    EXPECT_FALSE(gdi::AlphaBlend(stockOnly, 0, 0, 1, 1, src.dc(), 0, 0, 1, 1, kOver));
    EXPECT_FALSE(gdi::AlphaBlend(src.dc(), 0, 0, 1, 1, stockOnly, 0, 0, 1, 1, kOver));
    gdi::DeleteDC(stockOnly);
}

TEST(BlendFunction, UnpacksTheBytesOfA32BitValue) {
    // The low byte is the operation and the high byte is the alpha format. So 0x01FF0000 unpacks
    // to operation 0, flags 0, constant alpha 0xFF and format 1.
    EXPECT_EQ(gdi::BlendFunction::fromValue(0x01FF0000), (gdi::BlendFunction{0, 0, 255, 1}));
}

} // namespace
