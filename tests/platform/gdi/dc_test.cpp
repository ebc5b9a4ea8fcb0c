/*
 * Tests the gdi layer's device contexts. Memory contexts draw into whichever bitmap is selected
 * into them. The screen context is shared and is released, not deleted. Surface contexts wrap a
 * pixman image at a chosen origin and clip. Several tests check FillRect's clipping. Selection
 * follows one rule: a selected bitmap can't be deleted or selected into another context until the
 * stock object is put back. A parameterised suite checks that each call given a freed handle
 * fails. The last test checks that extreme coordinates are clipped without overflow.
 */
#include "platform/gdi/dc_target.h"
#include "tests/platform/gdi/dib_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using gditest::Dib;
using gditest::DibDc;

// The first SelectObject on a fresh context returns its stock bitmap. The test keeps it and puts
// it back at the end, so no test bitmap is still selected when the context is deleted.
TEST(MemoryDc, SelectObjectReturnsTheObjectItReplaces) {
    Dib a(1, 1), b(1, 1);
    gdi::HDC dc = gdi::CreateCompatibleDC({});
    ASSERT_TRUE(dc);
    gdi::HGDIOBJ stock = gdi::SelectObject(dc, a.handle());
    ASSERT_TRUE(stock);
    // Each select returns the object it replaced: selecting b gives back a, and selecting the
    // stock object gives back b.
    EXPECT_EQ(gdi::SelectObject(dc, b.handle()), gdi::HGDIOBJ(a.handle()));
    EXPECT_EQ(gdi::SelectObject(dc, stock), gdi::HGDIOBJ(b.handle()));
    EXPECT_TRUE(gdi::DeleteDC(dc));
}

TEST(MemoryDc, ASelectedBitmapCannotBeDeletedOrSelectedElsewhere) {
    // A 1x1 bitmap at 32 bits per pixel with no initial bits, owned by this test rather than by a
    // Dib helper, so its deletion can be checked directly.
    gdi::HBITMAP bitmap = gdi::CreateBitmap(1, 1, 1, 32, nullptr);
    gdi::HDC dc = gdi::CreateCompatibleDC({});
    gdi::HDC other = gdi::CreateCompatibleDC(dc);
    gdi::HGDIOBJ stock = gdi::SelectObject(dc, bitmap);

    // While dc holds the bitmap, deleting it and selecting it into a second context are both
    // refused.
    EXPECT_FALSE(gdi::DeleteObject(bitmap));
    EXPECT_FALSE(gdi::SelectObject(other, bitmap));

    // Putting the stock object back releases the bitmap from dc, so other may now take it.
    gdi::SelectObject(dc, stock);
    EXPECT_TRUE(gdi::SelectObject(other, bitmap));
    // Deleting the context lets go of its bitmap.
    gdi::DeleteDC(other);
    EXPECT_TRUE(gdi::DeleteObject(bitmap));
    gdi::DeleteDC(dc);
}

TEST(MemoryDc, DrawsIntoTheSelectedBitmapOnly) {
    gdi::HDC dc = gdi::CreateCompatibleDC({});
    // dcTarget gives the pixman image and clip that drawing goes to. It is empty when the selected
    // bitmap has no 32-bit pixels, as with a fresh context's stock bitmap.
    EXPECT_FALSE(gdi::internal::dcTarget(dc)) << "the stock bitmap has no 32-bit pixels";
    {
        Dib dib(2, 1);
        gdi::HGDIOBJ stock = gdi::SelectObject(dc, dib.handle());
        std::optional<gdi::internal::DcTarget> target = gdi::internal::dcTarget(dc);
        ASSERT_TRUE(target);
        // The target image wraps the DIB's own pixel memory, shown by the equal pointers. The clip
        // {left, top, right, bottom} covers the whole 2x1 bitmap.
        EXPECT_EQ(pixman_image_get_data(target->image), dib.pixels());
        EXPECT_EQ(target->clip, (gdi::RECT{0, 0, 2, 1}));
        EXPECT_EQ(gdi::internal::selectedBitmap(dc), dib.handle());
        // The stock object must go back before the block ends, because the Dib destructor deletes
        // its bitmap and a selected bitmap can't be deleted.
        gdi::SelectObject(dc, stock);
    }
    gdi::DeleteDC(dc);
}

TEST(ScreenDc, IsThereForNoWindowAt96Dpi) {
    gdi::HDC screen = gdi::GetDC({});
    ASSERT_TRUE(screen);
    // GetDC with no window gives the screen context at 96 logical pixels per inch on both axes.
    // This fits 15 twips per pixel, since 1440 twips per inch divided by 96 is 15.
    EXPECT_EQ(gdi::GetDeviceCaps(screen, gdi::LOGPIXELSX), 96);
    EXPECT_EQ(gdi::GetDeviceCaps(screen, gdi::LOGPIXELSY), 96);
    EXPECT_EQ(gdi::kTwipsPerPixel, 15);
    // Screen contexts must go through ReleaseDC. A second ReleaseDC of the same handle fails
    // because it is already released.
    EXPECT_FALSE(gdi::DeleteDC(screen)) << "screen contexts are released, not deleted";
    gdi::HDC memory = gdi::CreateCompatibleDC(screen);
    EXPECT_TRUE(memory);
    gdi::DeleteDC(memory);
    EXPECT_TRUE(gdi::ReleaseDC({}, screen));
    EXPECT_FALSE(gdi::ReleaseDC({}, screen));
}

TEST(FillRect, WritesTheColourWithAlphaZeroClippedToTheBitmap) {
    // A 3x2 bitmap with every pixel opaque black 0xFF000000, top row first.
    DibDc target(3, 2, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000});
    gdi::HBRUSH brush = gdi::CreateSolidBrush(gdi::RGB(0x12, 0x34, 0x56));
    // The rect covers columns 1..9 and rows -5..0. Clipped to the 3x2 bitmap, only columns 1 and 2
    // of row 0 remain, which are indices 1 and 2.
    gdi::RECT rect{1, -5, 10, 1};
    EXPECT_TRUE(gdi::FillRect(target.dc(), &rect, brush));
    // The brush colour is stored in 0xAARRGGBB order as 0x00123456. Its alpha is zero rather than
    // keeping the pixel's 0xFF.
    EXPECT_EQ(target.dib().all(), (std::vector<std::uint32_t>{0xFF000000, 0x00123456, 0x00123456, 0xFF000000,
                                                              0xFF000000, 0xFF000000}));
    gdi::DeleteObject(brush);
}

TEST(SurfaceDc, DrawsAtItsOriginWithinItsClip) {
    std::vector<std::uint32_t> pixels(4 * 3, 0);
    std::unique_ptr<pixman_image_t, decltype(&pixman_image_unref)> surface(
        pixman_image_create_bits(PIXMAN_a8r8g8b8, 4, 3, pixels.data(), 16), pixman_image_unref);
    // The origin (1, 1) moves logical (x, y) to surface pixel (x+1, y+1). The clip is in surface
    // pixels, so surface column 3 lies outside it.
    gdi::HDC dc = gdi::CreateSurfaceDC(surface.get(), 1, 1, gdi::RECT{0, 0, 3, 3});
    ASSERT_TRUE(dc);
    gdi::HBRUSH brush = gdi::CreateSolidBrush(gdi::RGB(0, 0, 0xFF));
    const gdi::RECT fills[] = {
        {0, 0, 1, 1},   // the surface's pixel (1, 1)
        {-1, -1, 0, 0}, // (0, 0): left of and above the origin, inside the clip
        {2, 0, 3, 1},   // (3, 1): outside the clip
    };
    for (const gdi::RECT& r : fills)
        EXPECT_TRUE(gdi::FillRect(dc, &r, brush));
    std::vector<std::uint32_t> expected(12, 0);
    // Blue 0xFF in 0xAARRGGBB with zero alpha lands at index 0, pixel (0, 0), and at index 5,
    // pixel (1, 1). Index 7, pixel (3, 1), stays 0.
    expected[0] = expected[1 * 4 + 1] = 0xFF;
    EXPECT_EQ(pixels, expected);
    gdi::DeleteObject(brush);

    gdi::HBITMAP bitmap = gdi::CreateBitmap(1, 1, 1, 32, nullptr);
    EXPECT_FALSE(gdi::SelectObject(dc, bitmap)) << "only memory contexts select bitmaps";
    gdi::DeleteObject(bitmap);
    EXPECT_TRUE(gdi::DeleteDC(dc));
}

TEST(SurfaceDc, RefusesASurfaceThatIsNot32Bit) {
    std::unique_ptr<pixman_image_t, decltype(&pixman_image_unref)> surface(
        pixman_image_create_bits(PIXMAN_r5g6b5, 2, 2, nullptr, 0), pixman_image_unref);
    // A 16-bit r5g6b5 surface and a null surface are both refused.
    EXPECT_FALSE(gdi::CreateSurfaceDC(surface.get(), 0, 0, gdi::RECT{0, 0, 2, 2}));
    EXPECT_FALSE(gdi::CreateSurfaceDC(nullptr, 0, 0, gdi::RECT{0, 0, 2, 2}));
}

// Each call is made with a handle that was freed before: it must fail.
struct StaleUse {
    // The case name, which gditest::ByWhat turns into the test's name.
    const char* what;
    std::function<bool()> call; // true when the call failed as it should
};

class StaleHandle : public testing::TestWithParam<StaleUse> {};

TEST_P(StaleHandle, Fails) {
    EXPECT_TRUE(GetParam().call());
}

// Returns the handle value of a bitmap already deleted, so a case can pass one that names no live
// object.
gdi::HBITMAP freedBitmap() {
    gdi::HBITMAP b = gdi::CreateBitmap(1, 1, 1, 32, nullptr);
    gdi::DeleteObject(b);
    return b;
}
gdi::HDC freedDc() {
    gdi::HDC dc = gdi::CreateCompatibleDC({});
    gdi::DeleteDC(dc);
    return dc;
}
gdi::HBRUSH freedBrush() {
    gdi::HBRUSH b = gdi::CreateSolidBrush(0);
    gdi::DeleteObject(b);
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    Calls, StaleHandle,
    testing::Values(StaleUse{"DeleteObjectTwice", [] { return !gdi::DeleteObject(freedBitmap()); }},
                    StaleUse{"DeleteDCTwice", [] { return !gdi::DeleteDC(freedDc()); }},
                    StaleUse{"SelectFreedBitmap",
                             [] {
                                 gdi::HDC dc = gdi::CreateCompatibleDC({});
                                 bool failed = !gdi::SelectObject(dc, freedBitmap());
                                 gdi::DeleteDC(dc);
                                 return failed;
                             }},
                    StaleUse{"SelectIntoFreedDc", [] { return !gdi::SelectObject(freedDc(), freedBrush()); }},
                    StaleUse{"CompatibleWithFreedDc", [] { return !gdi::CreateCompatibleDC(freedDc()); }},
                    StaleUse{"GetDIBitsOfFreedBitmap",
                             [] {
                                 std::uint32_t row = 0;
                                 gdi::BitmapInfoHeader h = gditest::topDownHeader(1, 1);
                                 // GetDIBits reports how many scan lines it copied, so 0 marks the
                                 // refusal.
                                 return gdi::GetDIBits({}, freedBitmap(), 0, 1, &row, &h,
                                                       gdi::DIB_RGB_COLORS) == 0;
                             }},
                    StaleUse{"FillWithFreedBrush",
                             [] {
                                 DibDc target(1, 1);
                                 gdi::RECT r{0, 0, 1, 1};
                                 // The target context is live; only the brush is stale.
                                 return !gdi::FillRect(target.dc(), &r, freedBrush());
                             }},
                    StaleUse{"FillIntoFreedDc",
                             [] {
                                 gdi::HBRUSH brush = gdi::CreateSolidBrush(0);
                                 gdi::RECT r{0, 0, 1, 1};
                                 bool failed = !gdi::FillRect(freedDc(), &r, brush);
                                 gdi::DeleteObject(brush);
                                 return failed;
                             }},
                    StaleUse{"GetObjectOfFreedBitmap",
                             [] {
                                 gdi::BitmapDescription d;
                                 return !gdi::GetObject(freedBitmap(), &d);
                             }},
                    StaleUse{"BrushHandleIsNoBitmap",
                             [] {
                                 gdi::HBRUSH brush = gdi::CreateSolidBrush(0);
                                 gdi::BitmapDescription d;
                                 // A live brush's raw value, relabelled as a bitmap handle, must
                                 // still be refused. GetObject checks the object's kind, not only
                                 // that it is alive.
                                 bool failed = !gdi::GetObject(gdi::HBITMAP{brush.value}, &d);
                                 gdi::DeleteObject(brush);
                                 return failed;
                             }}),
    gditest::ByWhat());

} // namespace

namespace {

TEST(ExtremeCoordinates, AreClippedWithoutOverflow) {
    std::vector<std::uint32_t> pixels(4, 0);
    std::unique_ptr<pixman_image_t, decltype(&pixman_image_unref)> surface(
        pixman_image_create_bits(PIXMAN_a8r8g8b8, 2, 2, pixels.data(), 8), pixman_image_unref);
    // A 2x2 surface placed at origin (1000, -1000), far from logical (0, 0).
    gdi::HDC dc = gdi::CreateSurfaceDC(surface.get(), 1000, -1000, gdi::RECT{0, 0, 2, 2});
    gdi::HBRUSH brush = gdi::CreateSolidBrush(gdi::RGB(0, 0, 1));
    // Adding the origin to these bounds would pass the int range. The fill must still clip to the
    // surface's clip and paint all four pixels 0x00000001.
    gdi::RECT everything{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    EXPECT_TRUE(gdi::FillRect(dc, &everything, brush));
    EXPECT_EQ(pixels, std::vector<std::uint32_t>(4, 1));

    DibDc source(1, 1);
    const gdi::BlendFunction over{0, 0, 255, gdi::AC_SRC_ALPHA};
    // A 1x1 destination at INT32_MAX lies far beyond the surface. The call succeeds and draws
    // nothing.
    EXPECT_TRUE(gdi::AlphaBlend(dc, INT32_MAX, INT32_MAX, 1, 1, source.dc(), 0, 0, 1, 1, over));
    // A source rectangle that starts at INT32_MAX and is INT32_MAX wide lies beyond the 1x1
    // source, and the call is refused.
    EXPECT_FALSE(gdi::AlphaBlend(dc, 0, 0, INT32_MAX, 1, source.dc(), INT32_MAX, 0, INT32_MAX, 1, over));
    gdi::DeleteObject(brush);
    gdi::DeleteDC(dc);
}

} // namespace
