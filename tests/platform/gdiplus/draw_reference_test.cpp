// The library's drawing against pixman doing the same composite directly,
// over zoom, rotation, colour key and opacity: every channel of every pixel
// within kTolerance.

#include "platform/gdiplus/gdiplus.h"
#include "platform/imaging/pixel.h"
#include "testing/pixman_reference.h"
#include "testing/test_pictures.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace gdip;

// The largest difference allowed in any 8-bit channel of any pixel.
constexpr int kTolerance = 2;

struct Case {
    // Scale appended last to the world transform.
    float zoom;
    // Degrees.
    float rotation;
    bool key;
    // From 0 to 1. Below 1, a colour matrix that scales alpha is attached.
    float opacity;
};

class GdipDrawReference : public testing::TestWithParam<Case> {};

TEST_P(GdipDrawReference, MatchesPixman) {
    const Case c = GetParam();
    const testpictures::Pixels card = testpictures::cardLike(60, 90);
    // The key is the colour at the centre of the 60 x 90 card.
    const ARGB keyColour = card.at(30, 45);
    const int cw = 100, ch = 120;

    GpBitmap picture;
    ASSERT_EQ(GdipCreateBitmapFromScan0(
                  card.width, card.height, card.width * 4, PixelFormat32bppARGB,
                  reinterpret_cast<std::uint8_t*>(const_cast<std::uint32_t*>(card.argb.data())), &picture),
              Ok);
    // The target borrows this zeroed memory, so reading drawn reads the target's premultiplied
    // pixels.
    std::vector<std::uint32_t> drawn(static_cast<std::size_t>(cw) * ch, 0u);
    GpBitmap target;
    ASSERT_EQ(GdipCreateBitmapFromScan0(cw, ch, cw * 4, PixelFormat32bppPARGB,
                                        reinterpret_cast<std::uint8_t*>(drawn.data()), &target),
              Ok);
    // Attributes stay empty when neither a key nor a reduced opacity is needed. They are therefore
    // disposed only if they were created.
    GpImageAttributes attrs{};
    if (c.key || c.opacity < 1) {
        ASSERT_EQ(GdipCreateImageAttributes(&attrs), Ok);
        if (c.key)
            GdipSetImageAttributesColorKeys(attrs, ColorAdjustType::Default, true, keyColour, keyColour);
        if (c.opacity < 1) {
            ColorMatrix m;
            for (int i = 0; i < 5; ++i)
                m.m[i][i] = 1;
            m.m[3][3] = c.opacity;
            GdipSetImageAttributesColorMatrix(attrs, ColorAdjustType::Default, true, &m, &m,
                                              ColorMatrixFlags::Default);
        }
    }

    // The image control's composition: rotate, move the centre, zoom; the
    // picture centred with the offsets rounded half to even.
    GpGraphics g;
    ASSERT_EQ(GdipGetImageGraphicsContext(target, &g), Ok);
    GdipSetInterpolationMode(g, InterpolationMode::HighQualityBicubic);
    GdipRotateWorldTransform(g, c.rotation, MatrixOrder::Append);
    // The zoom is appended after the translation and scales it too. Dividing by the zoom keeps the
    // centre at (50, 60): at zoom 0.5 the translation of 100 becomes 50.
    GdipTranslateWorldTransform(g, static_cast<float>(cw / 2.0 / c.zoom),
                                static_cast<float>(ch / 2.0 / c.zoom), MatrixOrder::Append);
    GdipScaleWorldTransform(g, c.zoom, c.zoom, MatrixOrder::Append);
    // left = (100 - 60) / 2 + nearbyint(-50) = -30 and top = 15 + nearbyint(-60) = -45, which
    // centres the picture on the origin before the translation. nearbyint uses the default
    // half-to-even rounding on odd sizes.
    double left = (cw - card.width) / 2.0 + std::nearbyint(-cw / 2.0);
    double top = (ch - card.height) / 2.0 + std::nearbyint(-ch / 2.0);
    ASSERT_EQ(GdipDrawImageRectRect(g, picture, static_cast<float>(left), static_cast<float>(top),
                                    static_cast<float>(card.width), static_cast<float>(card.height), 0, 0,
                                    static_cast<float>(card.width), static_cast<float>(card.height),
                                    Unit::Pixel, attrs, nullptr, nullptr),
              Ok);

    std::vector<std::uint32_t> source(card.argb.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        // Only the colour bits are compared with the key, and alpha is ignored. Keyed pixels
        // become fully transparent, and the rest are premultiplied to match the target format.
        bool keyed = c.key && (card.argb[i] & 0xFFFFFF) == (keyColour & 0xFFFFFF);
        source[i] = keyed ? 0 : imaging::premultiply(card.argb[i]);
    }
    std::vector<std::uint32_t> expected(drawn.size(), 0u);
    // Without zoom or rotation the result must match exactly. reference::draw receives the
    // negation of this flag.
    bool copy = c.zoom == 1 && c.rotation == 0;
    reference::draw(source.data(), card.width, card.height, expected.data(), cw, ch,
                    reference::centred(cw, ch, c.zoom, c.rotation, left, top), !copy,
                    static_cast<int>(std::lround(c.opacity * 255)));

    // worst is the largest channel difference found. covered counts pixels the reference painted,
    // which confirms that the picture landed on the canvas.
    int worst = 0, covered = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        covered += expected[i] != 0;
        for (int s = 0; s < 32; s += 8)
            worst = std::max(worst, std::abs(static_cast<int>((drawn[i] >> s) & 0xFF) -
                                             static_cast<int>((expected[i] >> s) & 0xFF)));
    }
    EXPECT_LE(worst, kTolerance);
    EXPECT_GT(covered, 1000) << "the picture was drawn";
    if (copy) {
        EXPECT_EQ(drawn, expected) << "an exact copy";
    }

    GdipDeleteGraphics(g);
    if (attrs) GdipDisposeImageAttributes(attrs);
    GdipDisposeImage(target);
    GdipDisposeImage(picture);
}

// 3 zooms × 2 rotations × 2 key settings × 2 opacities give 24 cases.
std::vector<Case> allCases() {
    std::vector<Case> out;
    for (float zoom : {1.f, 0.75f, 0.5f})
        for (float rotation : {0.f, 15.f})
            for (bool key : {false, true})
                for (float opacity : {1.f, 0.5f})
                    out.push_back({zoom, rotation, key, opacity});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, GdipDrawReference, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<Case>& param) {
                             const Case& c = param.param;
                             // For example, zoom 0.75, rotation 15, keyed and at half opacity is
                             // named zoom75_rot15_key_half.
                             return "zoom" + std::to_string(static_cast<int>(c.zoom * 100)) + "_rot" +
                                    std::to_string(static_cast<int>(c.rotation)) + (c.key ? "_key" : "") +
                                    (c.opacity < 1 ? "_half" : "");
                         });

} // namespace
