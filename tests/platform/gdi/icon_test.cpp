/*
 * Shows that an icon holds its own copies of its bitmaps. CreateIconIndirect copies the caller's
 * mask and colour bitmaps, and GetIconInfo hands out fresh copies that the caller deletes. An icon
 * made from a mask alone has no colour bitmap, and a mask whose size fits neither form is refused.
 * rowsOf reads any bitmap back as top-down 32-bit pixels through GetDIBits.
 */
#include "tests/platform/gdi/dib_fixture.h"

#include <gtest/gtest.h>

namespace {

using gditest::Dib;

// GetDIBits' line count isn't checked. The vector starts zeroed, so a failed read comes back as
// zeros.
std::vector<std::uint32_t> rowsOf(gdi::HBITMAP bitmap, int width, int height) {
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(width * height));
    gdi::BitmapInfoHeader h = gditest::topDownHeader(width, height);
    gdi::GetDIBits({}, bitmap, 0, static_cast<unsigned>(height), rows.data(), &h, gdi::DIB_RGB_COLORS);
    return rows;
}

TEST(Icon, KeepsItsOwnCopiesOfTheBitmapsItWasMadeFrom) {
    // The first pixel has alpha 0x80 and the second is opaque.
    Dib colour(2, 1, {0x80102030, 0xFF405060});
    gdi::HBITMAP mask = gdi::CreateBitmap(2, 1, 1, 1, nullptr);
    gdi::IconInfo info{true, 0, 0, mask, colour.handle()};
    gdi::HICON icon = gdi::CreateIconIndirect(&info);
    ASSERT_TRUE(icon);

    // The caller's bitmaps stay the caller's: changing or freeing them leaves the icon as it was.
    colour.pixels()[0] = 0;
    EXPECT_TRUE(gdi::DeleteObject(mask));

    gdi::IconInfo out;
    ASSERT_TRUE(gdi::GetIconInfo(icon, &out));
    EXPECT_TRUE(out.icon);
    // The colour bitmap handed out is a different handle. It still holds the original pixels, not
    // the zero written afterwards.
    EXPECT_NE(out.colour, colour.handle());
    EXPECT_EQ(rowsOf(out.colour, 2, 1), (std::vector<std::uint32_t>{0x80102030, 0xFF405060}));
    // The mask, created with no bits, reads back as 0 for each pixel.
    EXPECT_EQ(rowsOf(out.mask, 2, 1), (std::vector<std::uint32_t>{0, 0}));
    EXPECT_TRUE(gdi::DestroyIcon(icon));
    // The second destroy is refused because the icon is already gone.
    EXPECT_FALSE(gdi::DestroyIcon(icon));

    // The copies handed out belong to the caller and outlive the icon.
    EXPECT_EQ(rowsOf(out.colour, 2, 1)[1], 0xFF405060u);
    EXPECT_TRUE(gdi::DeleteObject(out.colour));
    EXPECT_TRUE(gdi::DeleteObject(out.mask));
}

TEST(Icon, EachGetIconInfoHandsOutNewCopies) {
    Dib colour(1, 1, {0xFF0000FF});
    gdi::HBITMAP mask = gdi::CreateBitmap(1, 1, 1, 1, nullptr);
    gdi::IconInfo info{true, 0, 0, mask, colour.handle()};
    gdi::HICON icon = gdi::CreateIconIndirect(&info);
    gdi::IconInfo first, second;
    ASSERT_TRUE(gdi::GetIconInfo(icon, &first));
    ASSERT_TRUE(gdi::GetIconInfo(icon, &second));
    // Two calls give four distinct bitmaps. Together with the caller's mask, five bitmaps must
    // each be deleted.
    EXPECT_NE(first.colour, second.colour);
    EXPECT_NE(first.mask, second.mask);
    for (gdi::HBITMAP b : {first.colour, first.mask, second.colour, second.mask, mask})
        EXPECT_TRUE(gdi::DeleteObject(b));
    gdi::DestroyIcon(icon);
}

TEST(Icon, AMonochromeIconHasNoColourBitmap) {
    // Height 4 splits into two halves of two rows, which a mask-only icon needs.
    gdi::HBITMAP mask = gdi::CreateBitmap(2, 4, 1, 1, nullptr);
    gdi::IconInfo info{true, 0, 0, mask, {}};
    gdi::HICON icon = gdi::CreateIconIndirect(&info);
    ASSERT_TRUE(icon);
    gdi::IconInfo out;
    ASSERT_TRUE(gdi::GetIconInfo(icon, &out));
    EXPECT_FALSE(out.colour);
    gdi::BitmapInfoHeader h = gditest::topDownHeader(2, 2);
    std::uint32_t rows[4];
    // The colour handle is empty, so GetDIBits copies no lines.
    EXPECT_EQ(gdi::GetDIBits({}, out.colour, 0, 2, rows, &h, gdi::DIB_RGB_COLORS), 0);
    gdi::DeleteObject(out.mask);
    gdi::DeleteObject(mask);
    gdi::DestroyIcon(icon);
}

TEST(Icon, RefusesAMaskOfAnotherSize) {
    Dib colour(2, 2);
    // Height 3 matches neither the 2x2 colour bitmap nor, when used alone, a mask that splits into
    // equal halves.
    gdi::HBITMAP mask = gdi::CreateBitmap(2, 3, 1, 1, nullptr);
    gdi::IconInfo withColour{true, 0, 0, mask, colour.handle()};
    EXPECT_FALSE(gdi::CreateIconIndirect(&withColour));
    gdi::IconInfo monochrome{true, 0, 0, mask, {}};
    EXPECT_FALSE(gdi::CreateIconIndirect(&monochrome)) << "odd height: no AND and XOR halves";
    gdi::IconInfo noMask{true, 0, 0, {}, colour.handle()};
    EXPECT_FALSE(gdi::CreateIconIndirect(&noMask));
    gdi::DeleteObject(mask);
}

} // namespace
