/*
 * Checks conversion between gdip bitmaps and gdi bitmaps and icons, in both directions. Export
 * uses GdipCreateHBITMAPFromBitmap, and the result is read back as 32-bit rows with dibRows.
 * Import uses GdipCreateBitmapFromHBITMAP or GdipCreateBitmapFromHICON, and the result is read
 * with the pixel helper. Each test frees both sides at the end and then checks that a freed handle
 * is refused with InvalidParameter.
 */
#include "platform/gdi/gdi.h"
#include "platform/gdiplus/gdiplus.h"
#include "tests/platform/gdiplus/pixel_read.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace gdip;

using testpixels::pixel;

// Reads every row of h as 32-bit pixels, top row first, and expects GetDIBits to report all height
// rows copied. The vector holds width * height values in row order.
std::vector<std::uint32_t> dibRows(gdi::HBITMAP h, int width, int height) {
    gdi::BitmapInfoHeader header;
    header.width = width;
    // A negative height asks for top-down rows, so index 0 is the pixel at (0, 0).
    header.height = -height;
    header.bitCount = 32;
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(width) * height);
    EXPECT_EQ(gdi::GetDIBits(gdi::HDC{}, h, 0, static_cast<unsigned>(height), rows.data(), &header,
                             gdi::DIB_RGB_COLORS),
              height);
    return rows;
}

TEST(GdipGdiConversion, ExportGivesATopDownPremultipliedBitmap) {
    GpBitmap b;
    ASSERT_EQ(GdipCreateBitmapFromScan0(2, 2, 0, PixelFormat32bppARGB, nullptr, &b), Ok);
    GdipBitmapSetPixel(b, 0, 0, 0x80FF0000);
    GdipBitmapSetPixel(b, 1, 1, 0xFF0000FF);
    gdi::HBITMAP h;
    ASSERT_EQ(GdipCreateHBITMAPFromBitmap(b, &h, 0), Ok);
    gdi::BitmapDescription d;
    ASSERT_TRUE(gdi::GetObject(h, &d));
    EXPECT_EQ(d.width, 2);
    EXPECT_EQ(d.height, 2);
    EXPECT_EQ(d.bitsPixel, 32);
    // Export premultiplies: 0x80FF0000 has alpha 0x80, so red 0xFF scales to 0x80, giving
    // 0x80800000. Unset pixels stay 0.
    EXPECT_EQ(dibRows(h, 2, 2), (std::vector<std::uint32_t>{0x80800000, 0, 0, 0xFF0000FF}));
    gdi::DeleteObject(h);

    // The background is blended under each pixel. Half-transparent red over white gives red 0x80 +
    // 0x7F = 0xFF and green and blue 0 + 0x7F, so 0xFFFF7F7F, and transparent pixels become plain
    // white.
    ASSERT_EQ(GdipCreateHBITMAPFromBitmap(b, &h, 0xFFFFFFFF), Ok);
    EXPECT_EQ(dibRows(h, 2, 2), (std::vector<std::uint32_t>{0xFFFF7F7F, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF0000FF}))
        << "over an opaque background";
    gdi::DeleteObject(h);
    GdipDisposeImage(b);
}

TEST(GdipGdiConversion, GdiBitmapsComeInOpaque) {
    const std::uint32_t colours[] = {0x00FF0000, 0x7F00FF00};
    gdi::HBITMAP rgb = gdi::CreateBitmap(2, 1, 1, 32, colours);
    const std::uint8_t bits[] = {0x40, 0x00}; // 0 1
    gdi::HBITMAP mono = gdi::CreateBitmap(2, 1, 1, 1, bits);
    struct Case {
        gdi::HBITMAP h;
        ARGB left, right;
    } cases[] = {{rgb, 0xFFFF0000, 0xFF00FF00}, {mono, 0xFF000000, 0xFFFFFFFF}};
    for (const Case& c : cases) {
        GpBitmap b;
        ASSERT_EQ(GdipCreateBitmapFromHBITMAP(c.h, gdi::HPALETTE{}, &b), Ok);
        PixelFormat format = 0;
        GdipGetImagePixelFormat(b, &format);
        EXPECT_EQ(format, PixelFormat32bppRGB);
        EXPECT_EQ(pixel(b, 0, 0), c.left);
        EXPECT_EQ(pixel(b, 1, 0), c.right);
        GdipDisposeImage(b);
        gdi::DeleteObject(c.h);
    }
    GpBitmap b;
    // rgb was deleted by the last pass of the loop, so converting it again must fail.
    EXPECT_EQ(GdipCreateBitmapFromHBITMAP(rgb, gdi::HPALETTE{}, &b), InvalidParameter) << "deleted";
}

TEST(GdipGdiConversion, IconMaskBecomesAlpha) {
    const std::uint8_t maskBits[] = {0x40, 0x00}; // left opaque, right transparent
    const std::uint32_t colours[] = {0x00FF0000, 0x0000FF00};
    gdi::HBITMAP mask = gdi::CreateBitmap(2, 1, 1, 1, maskBits);
    gdi::HBITMAP colour = gdi::CreateBitmap(2, 1, 1, 32, colours);
    gdi::IconInfo info{true, 0, 0, mask, colour};
    gdi::HICON icon = gdi::CreateIconIndirect(&info);
    // Monochrome: the AND row (left opaque, right transparent) above the XOR row (left white).
    const std::uint8_t monoBits[] = {0x40, 0x00, 0x80, 0x00};
    gdi::HBITMAP monoMask = gdi::CreateBitmap(2, 2, 1, 1, monoBits);
    gdi::IconInfo monoInfo{true, 0, 0, monoMask, gdi::HBITMAP{}};
    gdi::HICON mono = gdi::CreateIconIndirect(&monoInfo);

    struct Case {
        gdi::HICON icon;
        ARGB left, right;
    } cases[] = {{icon, 0xFFFF0000, 0}, {mono, 0xFFFFFFFF, 0}};
    for (const Case& c : cases) {
        GpBitmap b;
        ASSERT_EQ(GdipCreateBitmapFromHICON(c.icon, &b), Ok);
        float w, h;
        GdipGetImageDimension(b, &w, &h);
        EXPECT_EQ(w, 2.f);
        EXPECT_EQ(h, 1.f);
        EXPECT_EQ(pixel(b, 0, 0), c.left);
        EXPECT_EQ(pixel(b, 1, 0), c.right);
        GdipDisposeImage(b);
    }
    gdi::DestroyIcon(icon);
    gdi::DestroyIcon(mono);
    gdi::DeleteObject(mask);
    gdi::DeleteObject(colour);
    gdi::DeleteObject(monoMask);
    GpBitmap b;
    // icon was destroyed above, so it must be refused.
    EXPECT_EQ(GdipCreateBitmapFromHICON(icon, &b), InvalidParameter) << "destroyed";
}

} // namespace
