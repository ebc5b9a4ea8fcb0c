/*
 * Checks the bitmap scaler on a picture of four solid quadrants. For several target sizes and
 * interpolation modes, the scaled result must report the asked size and keep each corner within 2
 * per channel of its quadrant's colour. A second test gives invalid sizes and finds the scaler
 * still uninitialized. It then arms a fault point that refuses one mode and shows that another
 * mode still initializes the same scaler, after which any further initialization is refused as the
 * wrong state. Both tests take their source from the fixture's premultipliedFrame and read results
 * through its pixels helper.
 */
#include "platform/common/fault.h"
#include "testing/test_pictures.h"
#include "tests/platform/wic/wic_fixture.h"

#include <cstdlib>

namespace {

using namespace wic;

// Opaque quadrants: red, green / blue, white.
testpictures::Pixels quadrants(int w, int h) {
    // Colours are ARGB words; with w = 120 and h = 80, x = 60 already counts as the right half and
    // y = 40 as the bottom half.
    return testpictures::make(w, h, [&](int x, int y) {
        bool right = x >= w / 2, bottom = y >= h / 2;
        return bottom ? (right ? 0xFFFFFFFFu : 0xFF0000FFu) : (right ? 0xFF00FF00u : 0xFFFF0000u);
    });
}

// Compares the four 8-bit channels one at a time; for example, 0xFFFE0000 is within 2 of
// 0xFFFF0000, but 0xFFFC0000 is not, since 0xFF - 0xFC = 3.
bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int s = 0; s < 32; s += 8)
        if (std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)) > tolerance)
            return false;
    return true;
}

TEST_F(WicTest, ScalerResamplesTheWholePictureToTheAskedSize) {
    // One 120 by 80 encoding serves every case; the cases shrink, enlarge, change the aspect (60
    // by 80) or ask for odd sizes such as 7 by 3.
    const std::vector<std::uint8_t> png = testpictures::encodePng(quadrants(120, 80));
    struct Case {
        std::uint32_t width, height;
        BitmapInterpolationMode mode;
    } cases[] = {
        {60, 80, BitmapInterpolationMode::HighQualityCubic},
        {240, 160, BitmapInterpolationMode::HighQualityCubic},
        {30, 20, BitmapInterpolationMode::Fant},
        {240, 160, BitmapInterpolationMode::Fant},
        {7, 3, BitmapInterpolationMode::NearestNeighbor},
        {13, 9, BitmapInterpolationMode::Linear},
        {130, 90, BitmapInterpolationMode::Cubic},
    };
    for (const Case& c : cases) {
        // Each case builds its own converted frame and scaler, so no state carries from one mode
        // to the next.
        BitmapSource converted = premultipliedFrame(png);
        BitmapScaler scaler;
        ASSERT_EQ(IWICImagingFactory_CreateBitmapScaler_Proxy(factory, &scaler), S_OK);
        ASSERT_EQ(IWICBitmapScaler_Initialize_Proxy(scaler, converted, c.width, c.height, c.mode), S_OK);
        Release(converted); // the scaler keeps its source
        std::uint32_t w = 0, h = 0;
        ASSERT_EQ(IWICBitmapSource_GetSize_Proxy(scaler, &w, &h), S_OK);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        std::vector<std::uint32_t> out = pixels(scaler);
        // Row-major: pixel (x, y) sits at y * w + x, where w is the scaled width just read back.
        auto at = [&](std::uint32_t x, std::uint32_t y) { return out[static_cast<std::size_t>(y) * w + x]; };
        // Every corner keeps its quadrant's colour: nothing is cut off or faded at the edges.
        EXPECT_TRUE(near(at(0, 0), 0xFFFF0000, 2))
            << c.width << "x" << c.height << std::hex << " " << at(0, 0);
        EXPECT_TRUE(near(at(w - 1, 0), 0xFF00FF00, 2)) << c.width << "x" << c.height;
        EXPECT_TRUE(near(at(0, h - 1), 0xFF0000FF, 2)) << c.width << "x" << c.height;
        EXPECT_TRUE(near(at(w - 1, h - 1), 0xFFFFFFFF, 2)) << c.width << "x" << c.height;
        Release(scaler);
    }
}

TEST_F(WicTest, ScalerRefusesBadSizesAndCanBeRetriedAfterARefusedMode) {
    BitmapSource converted = premultipliedFrame(testpictures::encodePng(quadrants(8, 8)));
    BitmapScaler scaler;
    ASSERT_EQ(IWICImagingFactory_CreateBitmapScaler_Proxy(factory, &scaler), S_OK);
    struct Case {
        std::uint32_t width, height;
        HRESULT result;
    } cases[] = {{0, 4, E_INVALIDARG}, {4, 0, E_INVALIDARG}, {100000, 100000, WINCODEC_ERR_IMAGETOOLARGE}};
    for (const Case& c : cases)
        EXPECT_EQ(IWICBitmapScaler_Initialize_Proxy(scaler, converted, c.width, c.height,
                                                    BitmapInterpolationMode::HighQualityCubic),
                  c.result);
    std::uint32_t w, h;
    // None of the refused sizes left the scaler initialized.
    EXPECT_EQ(IWICBitmapSource_GetSize_Proxy(scaler, &w, &h), WINCODEC_ERR_NOTINITIALIZED);
    {
        // While this named point is armed, the HighQualityCubic call returns E_INVALIDARG, yet
        // Fant on the same scaler still succeeds; the point is disarmed when the block ends.
        fault::Scoped refuse("wic.IWICBitmapScaler_Initialize_Proxy.mode4");
        EXPECT_EQ(IWICBitmapScaler_Initialize_Proxy(scaler, converted, 4, 4,
                                                    BitmapInterpolationMode::HighQualityCubic),
                  E_INVALIDARG);
        EXPECT_EQ(IWICBitmapScaler_Initialize_Proxy(scaler, converted, 4, 4, BitmapInterpolationMode::Fant),
                  S_OK);
    }
    // After one successful initialization the scaler accepts no other, even one with identical
    // arguments.
    EXPECT_EQ(IWICBitmapScaler_Initialize_Proxy(scaler, converted, 4, 4, BitmapInterpolationMode::Fant),
              WINCODEC_ERR_WRONGSTATE);
    // At 4 by 4, the top-left pixel lies wholly inside the red quadrant of the 8 by 8 picture, so
    // it comes out exactly opaque red.
    EXPECT_EQ(pixels(scaler)[0], 0xFFFF0000u);
    Release(scaler);
    Release(converted);
}

} // namespace
