/*
 * Tests gdiplus drawing. bitmapOf builds the source and target bitmaps, and contextOn opens a
 * graphics on a target, though some tests open one from a device context instead. drawWhole draws
 * the whole source into a destination rectangle, and pixel reads the result back in straight ARGB.
 * Along the way the tests check source-over blending into each target format, colour keys and
 * colour matrices from image attributes, the order of world transforms, exact quarter turns,
 * device-context and surface targets with an origin and a clip, and the statuses given for bad
 * input, aborts and refused operations.
 */
#include "platform/common/fault.h"
#include "platform/gdi/gdi.h"
#include "platform/gdiplus/gdiplus.h"
#include "tests/platform/gdiplus/pixel_read.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace gdip;

using testpixels::pixel;

// Pixels fill row by row from (0, 0). A shorter list, or an empty one, leaves the remaining pixels
// transparent.
GpBitmap bitmapOf(int w, int h, PixelFormat format, std::initializer_list<ARGB> pixels) {
    GpBitmap b;
    EXPECT_EQ(GdipCreateBitmapFromScan0(w, h, 0, format, nullptr, &b), Ok);
    int i = 0;
    for (ARGB p : pixels) {
        EXPECT_EQ(GdipBitmapSetPixel(b, i % w, i / w, p), Ok);
        ++i;
    }
    return b;
}

// Every test draws with high-quality bicubic interpolation unless it passes a mode.
GpGraphics contextOn(GpBitmap b, InterpolationMode mode = InterpolationMode::HighQualityBicubic) {
    GpGraphics g;
    EXPECT_EQ(GdipGetImageGraphicsContext(b, &g), Ok);
    EXPECT_EQ(GdipSetInterpolationMode(g, mode), Ok);
    return g;
}

// The source rectangle is the whole bitmap, taken from its dimensions. An empty attributes handle
// draws with no attributes.
Status drawWhole(GpGraphics g, GpBitmap src, float x, float y, float w, float h,
                 GpImageAttributes attrs = {}) {
    float sw, sh;
    GdipGetImageDimension(src, &sw, &sh);
    return GdipDrawImageRectRect(g, src, x, y, w, h, 0, 0, sw, sh, Unit::Pixel, attrs, nullptr, nullptr);
}

// Alpha is compared like the colour channels.
bool near(ARGB a, ARGB b, int tolerance) {
    for (int s = 0; s < 32; s += 8)
        if (std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)) > tolerance)
            return false;
    return true;
}

// Identity, including the [4][4] term, with alpha scaled by opacity.
ColorMatrix opacityMatrix(float opacity) {
    ColorMatrix m;
    for (int i = 0; i < 5; ++i)
        m.m[i][i] = 1;
    m.m[3][3] = opacity;
    return m;
}

TEST(GdipDraw, WholePixelOffsetAtScaleOneIsAnExactCopy) {
    GpBitmap src = bitmapOf(3, 1, PixelFormat32bppARGB, {0xFF102030, 0x80FF0000, 0x00000000});
    GpBitmap dst = bitmapOf(5, 2, PixelFormat32bppPARGB, {});
    GpGraphics g = contextOn(dst);
    // With a whole-pixel offset at scale 1, source x lands at (x + 2, 1). The transparent third
    // source pixel leaves 0, and pixels outside the destination stay 0.
    ASSERT_EQ(drawWhole(g, src, 2, 1, 3, 1), Ok);
    EXPECT_EQ(pixel(dst, 2, 1), 0xFF102030u);
    // 0xFF at alpha 0x80 premultiplies to 128, and 128 * 255 / 128 returns to 0xFF, so the value
    // survives exactly.
    EXPECT_EQ(pixel(dst, 3, 1), 0x80FF0000u);
    EXPECT_EQ(pixel(dst, 4, 1), 0u);
    EXPECT_EQ(pixel(dst, 1, 1), 0u);
    EXPECT_EQ(pixel(dst, 2, 0), 0u);
    GdipDeleteGraphics(g);
    GdipDisposeImage(dst);
    GdipDisposeImage(src);
}

TEST(GdipDraw, SourceOverBlendsWithWhatIsThere) {
    GpBitmap src = bitmapOf(1, 1, PixelFormat32bppARGB, {0x80FF0000});
    // Red at alpha 0x80 over opaque blue gives red 255 * 128 / 255 = 0x80 and blue 255 * (1 - 128
    // / 255) ≈ 0x7F at full alpha, whatever the target format. Over a transparent pixel the source
    // is unchanged.
    struct Case {
        PixelFormat target;
        ARGB under, expected;
    } cases[] = {
        {PixelFormat32bppPARGB, 0xFF0000FF, 0xFF80007F},
        {PixelFormat32bppARGB, 0xFF0000FF, 0xFF80007F},
        {PixelFormat32bppRGB, 0xFF0000FF, 0xFF80007F},
        {PixelFormat32bppPARGB, 0x00000000, 0x80FF0000},
    };
    for (const Case& c : cases) {
        GpBitmap dst = bitmapOf(1, 1, c.target, {c.under});
        GpGraphics g = contextOn(dst);
        ASSERT_EQ(drawWhole(g, src, 0, 0, 1, 1), Ok);
        EXPECT_TRUE(near(pixel(dst, 0, 0), c.expected, 1))
            << std::hex << pixel(dst, 0, 0) << " target " << c.target;
        GdipDeleteGraphics(g);
        GdipDisposeImage(dst);
    }
    GdipDisposeImage(src);
}

TEST(GdipDraw, DrawingIntoAStraightBitmapKeepsThePixelsItLeavesAlone) {
    // Nearly transparent straight colours do not survive premultiplying and back.
    const ARGB faint = 0x01C81E32, half = 0x80FF0000;
    GpBitmap src = bitmapOf(1, 1, PixelFormat32bppARGB, {0xFF00FF00});
    GpBitmap dst = bitmapOf(3, 1, PixelFormat32bppARGB, {0, faint, half});
    GpGraphics g = contextOn(dst);
    ASSERT_EQ(drawWhole(g, src, 0, 0, 1, 1), Ok);
    EXPECT_EQ(pixel(dst, 0, 0), 0xFF00FF00u);
    EXPECT_EQ(pixel(dst, 1, 0), faint);
    EXPECT_EQ(pixel(dst, 2, 0), half);
    GdipDeleteGraphics(g);
    GdipDisposeImage(dst);
    GdipDisposeImage(src);
}

TEST(GdipDraw, ColourKeyLeavesOutPixelsBetweenLowAndHigh) {
    GpBitmap src = bitmapOf(4, 1, PixelFormat32bppARGB, {0xFFFF00FF, 0xFFFE00FF, 0xFF200000, 0x80FF00FF});
    // Keys compare each colour channel against the range and ignore alpha. In the first case, the
    // half-alpha magenta is dropped along with the opaque one. In the second, red 0xFE–0xFF, green
    // 0 and blue 0xFE–0xFF drop pixels 0, 1 and 3. In the third, red 0x10–0x30 drops only
    // 0xFF200000.
    struct Case {
        ARGB low, high;
        bool kept[4];
    } cases[] = {
        {0xFFFF00FF, 0xFFFF00FF, {false, true, true, false}},
        {0x00FE00FE, 0x00FF00FF, {false, false, true, false}},
        {0xFF100000, 0xFF300000, {true, true, false, true}},
    };
    for (const Case& c : cases) {
        GpImageAttributes attrs;
        ASSERT_EQ(GdipCreateImageAttributes(&attrs), Ok);
        ASSERT_EQ(GdipSetImageAttributesColorKeys(attrs, ColorAdjustType::Default, true, c.low, c.high), Ok);
        GpBitmap dst = bitmapOf(4, 1, PixelFormat32bppPARGB, {});
        GpGraphics g = contextOn(dst);
        ASSERT_EQ(drawWhole(g, src, 0, 0, 4, 1, attrs), Ok);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixel(dst, x, 0) != 0, c.kept[x]) << "pixel " << x << " key " << std::hex << c.low;
        GdipDeleteGraphics(g);
        GdipDisposeImage(dst);
        GdipDisposeImageAttributes(attrs);
    }
    GdipDisposeImage(src);
}

TEST(GdipDraw, BitmapSettingsOverrideDefaultsAndDisablingRemovesThem) {
    const ARGB magenta = 0xFFFF00FF, red = 0xFFFF0000;
    GpBitmap src = bitmapOf(2, 1, PixelFormat32bppARGB, {magenta, red});
    // The steps run on the same attributes. A Bitmap key overrides the Default key, and a Pen key
    // does not affect image drawing. After the Bitmap key is disabled, both colours are kept, so
    // the Default magenta key does not return.
    struct Step {
        ColorAdjustType type;
        bool enable;
        ARGB key;
        bool magentaKept, redKept;
    } steps[] = {
        {ColorAdjustType::Default, true, magenta, false, true},
        {ColorAdjustType::Bitmap, true, red, true, false},
        {ColorAdjustType::Pen, true, magenta, true, false},
        {ColorAdjustType::Bitmap, false, red, true, true},
    };
    GpImageAttributes attrs;
    ASSERT_EQ(GdipCreateImageAttributes(&attrs), Ok);
    for (const Step& st : steps) {
        ASSERT_EQ(GdipSetImageAttributesColorKeys(attrs, st.type, st.enable, st.key, st.key), Ok);
        GpBitmap dst = bitmapOf(2, 1, PixelFormat32bppPARGB, {});
        GpGraphics g = contextOn(dst);
        ASSERT_EQ(drawWhole(g, src, 0, 0, 2, 1, attrs), Ok);
        EXPECT_EQ(pixel(dst, 0, 0) != 0, st.magentaKept);
        EXPECT_EQ(pixel(dst, 1, 0) != 0, st.redKept);
        GdipDeleteGraphics(g);
        GdipDisposeImage(dst);
    }
    // 9 is not a colour-adjust type.
    EXPECT_EQ(GdipSetImageAttributesColorKeys(attrs, static_cast<ColorAdjustType>(9), true, 0, 0),
              InvalidParameter);
    EXPECT_EQ(GdipDisposeImageAttributes(attrs), Ok);
    EXPECT_EQ(GdipDisposeImageAttributes(attrs), InvalidParameter);
    GdipDisposeImage(src);
}

TEST(GdipDraw, ColourMatrixAppliesToStraightColours) {
    ColorMatrix swap; // red and blue change places, alpha halves, green gains 0.2
    swap.m[0][2] = 1;
    swap.m[2][0] = 1;
    swap.m[1][1] = 1;
    swap.m[3][3] = 0.5f;
    swap.m[4][1] = 0.2f;
    ColorMatrix disabled = opacityMatrix(0);
    ColorMatrix notANumber = opacityMatrix(std::nanf(""));
    // The matrix acts on straight colours as out[j] = Σ in[i] * m[i][j], with row 4 adding m[4][j]
    // * 255. For 0xFF112233 through swap: red ← blue 0x33, green = 0x22 + 0.2 * 255 = 0x55, blue ←
    // red 0x11, alpha = 255 * 0.5 → 0x80. An opacity of 0 or NaN yields full transparency.
    struct Case {
        const char* name;
        const ColorMatrix* matrix;
        ARGB source, expected;
    } cases[] = {
        {"opacity", nullptr, 0xFF804020, 0x80804020},
        {"opacity on half alpha", nullptr, 0x80FF0000, 0x40FF0000},
        {"general", &swap, 0xFF112233, 0x80335511},
        {"all transparent", &disabled, 0xFF112233, 0x00000000},
        {"opacity not a number", &notANumber, 0xFF112233, 0x00000000},
    };
    for (const Case& c : cases) {
        ColorMatrix half = opacityMatrix(0.5f);
        // A case without a matrix uses half opacity.
        const ColorMatrix& m = c.matrix ? *c.matrix : half;
        GpImageAttributes attrs;
        ASSERT_EQ(GdipCreateImageAttributes(&attrs), Ok);
        ASSERT_EQ(GdipSetImageAttributesColorMatrix(attrs, ColorAdjustType::Default, true, &m, &m,
                                                    ColorMatrixFlags::Default),
                  Ok);
        GpBitmap src = bitmapOf(1, 1, PixelFormat32bppARGB, {c.source});
        GpBitmap dst = bitmapOf(1, 1, PixelFormat32bppPARGB, {});
        GpGraphics g = contextOn(dst);
        ASSERT_EQ(drawWhole(g, src, 0, 0, 1, 1, attrs), Ok);
        EXPECT_TRUE(near(pixel(dst, 0, 0), c.expected, 2)) << c.name << ": " << std::hex << pixel(dst, 0, 0);
        GdipDeleteGraphics(g);
        GdipDisposeImage(dst);
        GdipDisposeImage(src);
        GdipDisposeImageAttributes(attrs);
    }
}

TEST(GdipDraw, WorldTransformsAreAppendedInOrder) {
    GpBitmap dst = bitmapOf(1, 1, PixelFormat32bppPARGB, {});
    GpGraphics g = contextOn(dst);
    // The image control's placement: rotate, then move the centre, then zoom.
    const float z = 0.5f, cw = 100, ch = 80;
    ASSERT_EQ(GdipRotateWorldTransform(g, 90, MatrixOrder::Append), Ok);
    ASSERT_EQ(GdipTranslateWorldTransform(g, cw / 2 / z, ch / 2 / z, MatrixOrder::Append), Ok);
    ASSERT_EQ(GdipScaleWorldTransform(g, z, z, MatrixOrder::Append), Ok);
    float e[6];
    ASSERT_EQ(GdipGetWorldTransformElements(g, e), Ok);
    // The elements are m11, m12, m21, m22, dx, dy. The quarter turn gives (0, 1, -1, 0). The
    // translation of (100 / 0.5, 80 / 0.5) is then scaled by 0.5 to (50, 40), and the rotation
    // terms become ±0.5.
    const float expected[6] = {0, 0.5f, -0.5f, 0, 50, 40};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(e[i], expected[i]) << i;

    ASSERT_EQ(GdipResetWorldTransform(g), Ok);
    ASSERT_EQ(GdipTranslateWorldTransform(g, 10, 0, MatrixOrder::Append), Ok);
    // A prepended scale acts before the translation, so the offset stays 10 instead of 20.
    ASSERT_EQ(GdipScaleWorldTransform(g, 2, 2, MatrixOrder::Prepend), Ok);
    ASSERT_EQ(GdipGetWorldTransformElements(g, e), Ok);
    EXPECT_FLOAT_EQ(e[0], 2);
    EXPECT_FLOAT_EQ(e[4], 10) << "the scale applies before the translation";
    // 5 is not a matrix order.
    EXPECT_EQ(GdipRotateWorldTransform(g, 1, static_cast<MatrixOrder>(5)), InvalidParameter);
    GdipDeleteGraphics(g);
    GdipDisposeImage(dst);
}

TEST(GdipDraw, QuarterTurnIsClockwiseOnScreen) {
    // A, B in a row turn into A above B, A at the right of the centre column.
    const ARGB a = 0xFFFF0000, b = 0xFF0000FF;
    GpBitmap src = bitmapOf(2, 1, PixelFormat32bppARGB, {a, b});
    for (InterpolationMode mode : {InterpolationMode::NearestNeighbor, InterpolationMode::Default,
                                   InterpolationMode::HighQualityBicubic}) {
        GpBitmap dst = bitmapOf(2, 2, PixelFormat32bppPARGB, {});
        GpGraphics g = contextOn(dst, mode);
        GdipRotateWorldTransform(g, 90, MatrixOrder::Append);
        // Source pixel centre (0.5, 0.5) turns to (-0.5, 0.5) and moves to (0.5, 0.5), so A lands
        // in pixel (0, 0). B's centre (1.5, 0.5) turns to (-0.5, 1.5) and moves to (0.5, 1.5), so
        // B lands in pixel (0, 1). Every mode must hit these pixels exactly.
        GdipTranslateWorldTransform(g, 1, 0, MatrixOrder::Append);
        ASSERT_EQ(drawWhole(g, src, 0, 0, 2, 1), Ok);
        EXPECT_EQ(pixel(dst, 0, 0), a);
        EXPECT_EQ(pixel(dst, 0, 1), b);
        EXPECT_EQ(pixel(dst, 1, 0), 0u);
        GdipDeleteGraphics(g);
        GdipDisposeImage(dst);
    }
    GdipDisposeImage(src);
}

TEST(GdipDraw, QuarterTurnsAboutTheCentreMoveEveryPixelExactly) {
    // The image control's placement of a 6 x 4 picture in an 8 x 8 area.
    GpBitmap src;
    ASSERT_EQ(GdipCreateBitmapFromScan0(6, 4, 0, PixelFormat32bppARGB, nullptr, &src), Ok);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            GdipBitmapSetPixel(src, x, y,
                               0xFF000000u | static_cast<ARGB>(x * 40) << 16 | static_cast<ARGB>(y * 60));
    for (int degrees : {90, 180, 270, -90}) {
        GpBitmap dst = bitmapOf(8, 8, PixelFormat32bppPARGB, {});
        GpGraphics g = contextOn(dst);
        GdipRotateWorldTransform(g, static_cast<float>(degrees), MatrixOrder::Append);
        // (4, 4) is the centre of the 8 x 8 target. The source is drawn at (-3, -2) so that its
        // own centre sits at the origin before the turn.
        GdipTranslateWorldTransform(g, 4, 4, MatrixOrder::Append);
        GdipScaleWorldTransform(g, 1, 1, MatrixOrder::Append);
        ASSERT_EQ(drawWhole(g, src, -3, -2, 6, 4), Ok);
        // Rounding cos and sin makes each quarter turn an exact integer rotation.
        double r = degrees * M_PI / 180, c = std::round(std::cos(r)), s = std::round(std::sin(r));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                double px = -3 + x + 0.5, py = -2 + y + 0.5;
                // At 90 degrees, source (0, 0) has centre (-2.5, -1.5), which maps to x = floor(4
                // + 1.5) = 5 and y = floor(4 - 2.5) = 1.
                int tx = static_cast<int>(std::floor(4 + px * c - py * s));
                int ty = static_cast<int>(std::floor(4 + px * s + py * c));
                EXPECT_EQ(pixel(dst, tx, ty), pixel(src, x, y))
                    << degrees << " degrees, pixel " << x << "," << y;
            }
        GdipDeleteGraphics(g);
        GdipDisposeImage(dst);
    }
    GdipDisposeImage(src);
}

TEST(GdipDraw, DeviceContextDrawsIntoTheSelectedBitmap) {
    gdi::HDC dc = gdi::CreateCompatibleDC(gdi::HDC{});
    gdi::BitmapInfoHeader header;
    header.width = 3;
    // A negative height makes the 3 x 2 DIB top-down.
    header.height = -2;
    header.bitCount = 32;
    void* bits = nullptr;
    gdi::HBITMAP dib = gdi::CreateDIBSection(dc, &header, gdi::DIB_RGB_COLORS, &bits);
    gdi::HGDIOBJ old = gdi::SelectObject(dc, dib);
    GpGraphics g;
    ASSERT_EQ(GdipCreateFromHDC(dc, &g), Ok);
    GpBitmap src = bitmapOf(1, 1, PixelFormat32bppARGB, {0x80FF0000});
    ASSERT_EQ(drawWhole(g, src, 2, 1, 1, 1), Ok);
    // Index 5 is row 1 * 3 + column 2. Red 0xFF at alpha 0x80 is stored premultiplied as 0x80.
    EXPECT_EQ(static_cast<std::uint32_t*>(bits)[5], 0x80800000u) << "premultiplied, top row first";
    EXPECT_EQ(static_cast<std::uint32_t*>(bits)[0], 0u);
    GdipDeleteGraphics(g);
    gdi::SelectObject(dc, old);
    gdi::DeleteObject(dib);
    gdi::DeleteDC(dc);
    GdipDisposeImage(src);
}

TEST(GdipDraw, SurfaceContextKeepsItsOriginAndClip) {
    std::vector<std::uint32_t> surface(20 * 10, 0u);
    // A 20 x 10 surface with a stride of 80 bytes, i.e. 20 pixels.
    pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, 20, 10, surface.data(), 80);
    // The readings below show that drawing coordinates start at (10, 5) on the surface and are
    // clipped to x 11–19, y 0–6. A 3 x 3 draw at (0, 0) therefore covers surface x 10–12, y 5–7
    // before clipping.
    gdi::HDC dc = gdi::CreateSurfaceDC(image, 10, 5, gdi::RECT{11, 0, 20, 7});
    // The image is released here while the DC built on it is used below.
    pixman_image_unref(image);
    GpGraphics g;
    ASSERT_EQ(GdipCreateFromHDC(dc, &g), Ok);
    const ARGB green = 0xFF00FF00;
    GpBitmap src =
        bitmapOf(3, 3, PixelFormat32bppARGB, {green, green, green, green, green, green, green, green, green});
    ASSERT_EQ(drawWhole(g, src, 0, 0, 3, 3), Ok);
    auto at = [&](int x, int y) { return surface[static_cast<std::size_t>(y) * 20 + x]; };
    EXPECT_EQ(at(10, 5), 0u) << "left of the clip";
    EXPECT_EQ(at(11, 5), 0xFF00FF00u);
    EXPECT_EQ(at(12, 6), 0xFF00FF00u);
    EXPECT_EQ(at(12, 7), 0u) << "below the clip";
    EXPECT_EQ(at(13, 5), 0u) << "right of the drawing";
    GdipDeleteGraphics(g);
    gdi::DeleteDC(dc);
    GdipDisposeImage(src);
}

TEST(GdipDraw, RefusalsAndBadArguments) {
    GpBitmap src = bitmapOf(1, 1, PixelFormat32bppARGB, {0xFF00FF00});
    GpBitmap dst = bitmapOf(1, 1, PixelFormat32bppPARGB, {});
    GpGraphics g = contextOn(dst);
    auto abortAlways = [](void*) { return true; };
    // A source width of 0 is refused as invalid, whereas an empty destination, drawn further down,
    // is allowed.
    EXPECT_EQ(GdipDrawImageRectRect(g, src, 0, 0, 1, 1, 0, 0, 0, 1, Unit::Pixel, {}, nullptr, nullptr),
              InvalidParameter);
    // 4 is a unit other than Pixel.
    EXPECT_EQ(
        GdipDrawImageRectRect(g, src, 0, 0, 1, 1, 0, 0, 1, 1, static_cast<Unit>(4), {}, nullptr, nullptr),
        NotImplemented);
    // 77 does not name live attributes.
    EXPECT_EQ(GdipDrawImageRectRect(g, src, 0, 0, 1, 1, 0, 0, 1, 1, Unit::Pixel, GpImageAttributes{77},
                                    nullptr, nullptr),
              InvalidParameter);
    // A callback that returns true turns the draw into Aborted.
    EXPECT_EQ(GdipDrawImageRectRect(g, src, 0, 0, 1, 1, 0, 0, 1, 1, Unit::Pixel, {}, abortAlways, nullptr),
              Aborted);
    EXPECT_EQ(drawWhole(g, src, 0, 0, 0, 1), Ok) << "an empty destination draws nothing";
    EXPECT_EQ(drawWhole(g, src, 3e9f, -3e9f, 2, 2), Ok) << "far off the target";
    EXPECT_EQ(drawWhole(g, src, 0, 0, 1e-7f, 1e-7f), Ok) << "a vanishing zoom";
    EXPECT_EQ(GdipDrawImageRectRect(g, src, 0, 0, 1, 1, -1e30f, -1e30f, 1e30f, 1e30f, Unit::Pixel, {},
                                    nullptr, nullptr),
              Ok)
        << "a huge source rectangle";
    {
        fault::Scoped refuse("gdip.GdipDrawImageRectRect");
        EXPECT_EQ(drawWhole(g, src, 0, 0, 1, 1), GenericError);
    }
    // None of the draws above changed the pixel: the refused one, the aborted and invalid ones, or
    // the empty, distant, vanishing and huge-source ones.
    EXPECT_EQ(pixel(dst, 0, 0), 0u);
    // Stretching the single source pixel over ±1e30 covers the target. Only the colour channels
    // are compared.
    EXPECT_EQ(drawWhole(g, src, -1e30f, -1e30f, 3e30f, 3e30f), Ok) << "a huge zoom";
    EXPECT_EQ(pixel(dst, 0, 0) & 0xFFFFFF, 0x00FF00u) << "the one pixel covers the target";
    EXPECT_EQ(GdipSetInterpolationMode(g, static_cast<InterpolationMode>(8)), InvalidParameter);
    InterpolationMode mode;
    // A rejected interpolation mode leaves the earlier mode in place.
    EXPECT_EQ(GdipGetInterpolationMode(g, &mode), Ok);
    EXPECT_EQ(mode, InterpolationMode::HighQualityBicubic);

    GdipDisposeImage(dst);
    // The graphics outlives its target. Drawing after the target is disposed reports
    // InvalidParameter, and the graphics can still be deleted once.
    EXPECT_EQ(drawWhole(g, src, 0, 0, 1, 1), InvalidParameter) << "the target bitmap is gone";
    EXPECT_EQ(GdipDeleteGraphics(g), Ok);
    EXPECT_EQ(GdipDeleteGraphics(g), InvalidParameter);
    GdipDisposeImage(src);

    gdi::HDC empty = gdi::CreateCompatibleDC(gdi::HDC{});
    // A fresh compatible DC has no 32-bit bitmap selected, so no graphics can be made on it.
    EXPECT_EQ(GdipCreateFromHDC(empty, &g), InvalidParameter) << "no 32-bit bitmap selected";
    gdi::DeleteDC(empty);
}

} // namespace
