/*
 * Checks how gdi bitmaps are created and read back. CreateDIBSection gives a zeroed 32-bit
 * top-down pixel buffer whose address GetObject reports, and it refuses other header shapes and
 * leaves the address null. GetDIBits copies a bitmap's rows into the caller's 32-bit buffer,
 * top-down or bottom-up as the header's height sign asks, clipped to the rows that exist.
 * CreateBitmap makes 1-bit or 32-bit bitmaps, and these read back through GetDIBits as 32-bit
 * pixels.
 */
#include "tests/platform/gdi/dib_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using gditest::Dib;
using gditest::topDownHeader;

TEST(DibSection, StartsZeroedAndHandsOutItsPixels) {
    gdi::BitmapInfoHeader h = topDownHeader(3, 2);
    void* bits = nullptr;
    gdi::HBITMAP bitmap = gdi::CreateDIBSection({}, &h, gdi::DIB_RGB_COLORS, &bits);
    ASSERT_TRUE(bitmap);
    ASSERT_NE(bits, nullptr);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    EXPECT_EQ(std::vector<std::uint32_t>(pixels, pixels + 6), std::vector<std::uint32_t>(6, 0));

    gdi::BitmapDescription d;
    ASSERT_TRUE(gdi::GetObject(bitmap, &d));
    EXPECT_EQ(d.width, 3);
    EXPECT_EQ(d.height, 2);
    // Each row is 3 pixels of 4 bytes, which is 12 bytes, with no padding.
    EXPECT_EQ(d.widthBytes, 12);
    EXPECT_EQ(d.bitsPixel, 32);
    EXPECT_EQ(d.bits, bits);
    EXPECT_TRUE(gdi::DeleteObject(bitmap));
}

struct RefusedHeader {
    const char* what;
    int width;
    int height;
    std::uint16_t bitCount;
    std::uint32_t compression;
};

class DibSectionRefuses : public testing::TestWithParam<RefusedHeader> {};

TEST_P(DibSectionRefuses, AndLeavesNoPixelAddress) {
    const RefusedHeader& c = GetParam();
    gdi::BitmapInfoHeader h = topDownHeader(1, 1);
    h.width = c.width;
    h.height = c.height;
    h.bitCount = c.bitCount;
    h.compression = c.compression;
    // bits starts out non-null, so the check below sees that the refused call itself set it to
    // null.
    void* bits = &h;
    EXPECT_FALSE(gdi::CreateDIBSection({}, &h, gdi::DIB_RGB_COLORS, &bits));
    EXPECT_EQ(bits, nullptr);
}

// A positive height (BottomUp) is refused, so only negative, top-down heights are accepted.
// TooBigToAllocate asks for 100000·100000·4 bytes. INT32_MIN has no positive int counterpart.
INSTANTIATE_TEST_SUITE_P(Headers, DibSectionRefuses,
                         testing::Values(RefusedHeader{"ZeroWidth", 0, -1, 32, gdi::BI_RGB},
                                         RefusedHeader{"ZeroHeight", 1, 0, 32, gdi::BI_RGB},
                                         RefusedHeader{"BottomUp", 1, 1, 32, gdi::BI_RGB},
                                         RefusedHeader{"Bits24", 1, -1, 24, gdi::BI_RGB},
                                         RefusedHeader{"BitFields", 1, -1, 32, gdi::BI_BITFIELDS},
                                         RefusedHeader{"TooBigToAllocate", 100000, -100000, 32, gdi::BI_RGB},
                                         RefusedHeader{"MostNegativeHeight", 1, INT32_MIN, 32, gdi::BI_RGB}),
                         gditest::ByWhat());

// The bitmap is 2 wide and 3 rows high, stored top-down. With a negative header height the rows
// come back as stored. With the height made positive (3) they come back last row first.
TEST(GetDIBits, ReadsRowsTopDownOrBottomUpAsAsked) {
    Dib dib(2, 3, {0x11, 0x12, 0x21, 0x22, 0x31, 0x32});
    std::vector<std::uint32_t> rows(6);

    gdi::BitmapInfoHeader topDown = topDownHeader(2, 3);
    EXPECT_EQ(gdi::GetDIBits({}, dib.handle(), 0, 3, rows.data(), &topDown, gdi::DIB_RGB_COLORS), 3);
    EXPECT_EQ(rows, (std::vector<std::uint32_t>{0x11, 0x12, 0x21, 0x22, 0x31, 0x32}));

    gdi::BitmapInfoHeader bottomUp = topDown;
    bottomUp.height = 3;
    EXPECT_EQ(gdi::GetDIBits({}, dib.handle(), 0, 3, rows.data(), &bottomUp, gdi::DIB_RGB_COLORS), 3);
    EXPECT_EQ(rows, (std::vector<std::uint32_t>{0x31, 0x32, 0x21, 0x22, 0x11, 0x12}));
}

TEST(GetDIBits, CopiesOnlyTheRowsThatExist) {
    Dib dib(1, 3, {1, 2, 3});
    gdi::BitmapInfoHeader h = topDownHeader(1, 3);
    std::vector<std::uint32_t> rows(3, 0xEE);
    // Starting at row 1 and asking for 5 rows of a 3-row bitmap copies only rows 1 and 2 and
    // returns 2. The third slot keeps 0xEE.
    EXPECT_EQ(gdi::GetDIBits({}, dib.handle(), 1, 5, rows.data(), &h, gdi::DIB_RGB_COLORS), 2);
    EXPECT_EQ(rows, (std::vector<std::uint32_t>{2, 3, 0xEE}));
    // Start row 3 is past the last row, so nothing is copied.
    EXPECT_EQ(gdi::GetDIBits({}, dib.handle(), 3, 1, rows.data(), &h, gdi::DIB_RGB_COLORS), 0);
}

TEST(GetDIBits, RefusesALayoutOfAnotherWidth) {
    Dib dib(2, 1);
    gdi::BitmapInfoHeader h = topDownHeader(3, 1);
    std::vector<std::uint32_t> rows(3);
    // The header is 3 wide against a 2-wide bitmap, so no rows are copied.
    EXPECT_EQ(gdi::GetDIBits({}, dib.handle(), 0, 1, rows.data(), &h, gdi::DIB_RGB_COLORS), 0);
}

TEST(CreateBitmap, OneBitRowsReadBackBlackAndWhite) {
    // Rows padded to 16 bits: 10 pixels, the first and the last set.
    const std::uint8_t bits[] = {0x80, 0x40, 0x00, 0x00};
    // In row 0, byte 0x80 sets pixel 0, and in the second byte 0x40 is bit 6, which is pixel 8 + 1
    // = 9. Row 1 is all clear.
    gdi::HBITMAP mask = gdi::CreateBitmap(10, 2, 1, 1, bits);
    ASSERT_TRUE(mask);
    std::vector<std::uint32_t> rows(20);
    gdi::BitmapInfoHeader h = topDownHeader(10, 2);
    EXPECT_EQ(gdi::GetDIBits({}, mask, 0, 2, rows.data(), &h, gdi::DIB_RGB_COLORS), 2);
    std::vector<std::uint32_t> expected(20, 0);
    // A set bit reads back as white with zero alpha (0x00FFFFFF), and a clear bit reads back as 0.
    expected[0] = expected[9] = 0x00FFFFFF;
    EXPECT_EQ(rows, expected);

    gdi::BitmapDescription d;
    ASSERT_TRUE(gdi::GetObject(mask, &d));
    EXPECT_EQ(d.bitsPixel, 1);
    // A 1-bit bitmap reports no pixel address, unlike the DIB section above.
    EXPECT_EQ(d.bits, nullptr);
    gdi::DeleteObject(mask);
}

TEST(CreateBitmap, WithoutBitsIsAllZero) {
    gdi::HBITMAP bitmap = gdi::CreateBitmap(2, 2, 1, 32, nullptr);
    std::vector<std::uint32_t> rows(4, 0xEE);
    gdi::BitmapInfoHeader h = topDownHeader(2, 2);
    EXPECT_EQ(gdi::GetDIBits({}, bitmap, 0, 2, rows.data(), &h, gdi::DIB_RGB_COLORS), 2);
    EXPECT_EQ(rows, std::vector<std::uint32_t>(4, 0));
    gdi::DeleteObject(bitmap);
}

// Depth 24, two planes and zero width are refused. So is a negative height, unlike a DIB header,
// where a negative height means top-down.
TEST(CreateBitmap, RefusesOtherDepthsAndPlanes) {
    EXPECT_FALSE(gdi::CreateBitmap(1, 1, 1, 24, nullptr));
    EXPECT_FALSE(gdi::CreateBitmap(1, 1, 2, 1, nullptr));
    EXPECT_FALSE(gdi::CreateBitmap(0, 1, 1, 1, nullptr));
    EXPECT_FALSE(gdi::CreateBitmap(1, -1, 1, 32, nullptr));
}

} // namespace
