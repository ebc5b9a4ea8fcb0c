/*
 * Tests gdiplus bitmaps: creation from owned or caller memory, pixel reads and writes, area clones
 * with format conversion, LockBits, disposal and named fault refusals. Pixels are read back
 * through testpixels::pixel. The expected values show that it returns straight ARGB even for
 * premultiplied storage, so several cases turn on the rounding of premultiplying and
 * unpremultiplying. fault::Scoped refuses the named operation only while it is in scope.
 */
#include "platform/common/fault.h"
#include "platform/gdiplus/gdiplus.h"
#include "tests/platform/gdiplus/pixel_read.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace gdip;

using testpixels::pixel;

TEST(GdipBitmap, NewBitmapIsTransparentAndSized) {
    GpBitmap b;
    // The stride of 20 bytes is 5 pixels of 4 bytes.
    ASSERT_EQ(GdipCreateBitmapFromScan0(5, 3, 20, PixelFormat32bppPARGB, nullptr, &b), Ok);
    float w = 0, h = 0;
    EXPECT_EQ(GdipGetImageDimension(b, &w, &h), Ok);
    EXPECT_EQ(w, 5.f);
    EXPECT_EQ(h, 3.f);
    // The last pixel of a new bitmap reads 0, so new bitmaps start fully transparent.
    EXPECT_EQ(pixel(b, 4, 2), 0u);
    EXPECT_EQ(GdipDisposeImage(b), Ok);
}

TEST(GdipBitmap, Scan0MemoryIsUsedInPlace) {
    // Two rows of two pixels with a gap of one pixel after each row.
    std::vector<std::uint32_t> memory = {0x80400000, 0xFF00FF00, 0xAAAAAAAA,
                                         0x00000000, 0x40102030, 0xAAAAAAAA};
    GpBitmap b;
    ASSERT_EQ(GdipCreateBitmapFromScan0(2, 2, 12, PixelFormat32bppPARGB,
                                        reinterpret_cast<std::uint8_t*>(memory.data()), &b),
              Ok);
    // The stored pixel is premultiplied 0x80400000. Red 0x40 at alpha 0x80 unpremultiplies to 0x40
    // * 255 / 128 ≈ 0x80, giving 0x80800000.
    EXPECT_EQ(pixel(b, 0, 0), 0x80800000u) << "straight from premultiplied";
    // Pixel (1, 1) is memory[4] = 0x40102030. At alpha 64, the channels become 16 * 255 / 64 =
    // 63.75 → 0x40, 32 → 127.5 → 0x80 and 48 → 191.25 → 0xBF.
    EXPECT_EQ(pixel(b, 1, 1), 0x404080BFu);
    // Row 1 begins at index 3 because each row is 3 words long, so memory[3] is pixel (0, 1).
    memory[3] = 0xFF0000FF;
    EXPECT_EQ(pixel(b, 0, 1), 0xFF0000FFu) << "a change of the memory shows at once";
    // Pixel (1, 0) is memory[1]. Red 0xFF at alpha 0x80 premultiplies to 0x80.
    EXPECT_EQ(GdipBitmapSetPixel(b, 1, 0, 0x80FF0000), Ok);
    EXPECT_EQ(memory[1], 0x80800000u) << "a set pixel lands in the memory, premultiplied";
    EXPECT_EQ(memory[2], 0xAAAAAAAAu) << "the gap between rows is not touched";
    GdipDisposeImage(b);
}

TEST(GdipBitmap, CreationRefusesBadArguments) {
    std::vector<std::uint32_t> memory(16);
    auto* bytes = reinterpret_cast<std::uint8_t*>(memory.data());
    // Each case breaks one rule. "Stride below a row" is 12 bytes for a 4-pixel row of 16 bytes.
    // "Not whole pixels" is a stride of 10, which is not a multiple of 4. "Unaligned memory" is
    // off by one byte. 100000 x 100000 pixels is the one case reported as OutOfMemory instead of
    // InvalidParameter.
    struct Case {
        const char* name;
        int w, h, stride;
        PixelFormat format;
        std::uint8_t* scan0;
        Status status;
    } cases[] = {
        {"zero width", 0, 2, 8, PixelFormat32bppARGB, nullptr, InvalidParameter},
        {"negative height", 2, -1, 8, PixelFormat32bppARGB, nullptr, InvalidParameter},
        {"unknown format", 2, 2, 8, 0x21808, nullptr, InvalidParameter},
        {"stride below a row", 4, 2, 12, PixelFormat32bppARGB, bytes, InvalidParameter},
        {"stride not whole pixels", 2, 2, 10, PixelFormat32bppARGB, bytes, InvalidParameter},
        {"unaligned memory", 2, 2, 8, PixelFormat32bppARGB, bytes + 1, InvalidParameter},
        {"beyond the size limit", 100000, 100000, 0, PixelFormat32bppARGB, nullptr, OutOfMemory},
    };
    for (const Case& c : cases) {
        // The handle starts non-empty, so the check below proves that a failed creation clears it.
        GpBitmap b{12345};
        EXPECT_EQ(GdipCreateBitmapFromScan0(c.w, c.h, c.stride, c.format, c.scan0, &b), c.status) << c.name;
        EXPECT_FALSE(b) << c.name;
    }
}

TEST(GdipBitmap, CloneConvertsBetweenPremultipliedAndStraight) {
    // Straight to RGB premultiplies the colour and then forces alpha to 0xFF: 0x80FF0000 becomes
    // 0xFF800000. The other conversions keep the value as read.
    struct Case {
        PixelFormat from, to;
        ARGB set, stored;
    } cases[] = {
        {PixelFormat32bppPARGB, PixelFormat32bppARGB, 0x80FF0000, 0x80FF0000},
        {PixelFormat32bppARGB, PixelFormat32bppPARGB, 0x40FF8000, 0x40FF8000},
        {PixelFormat32bppARGB, PixelFormat32bppRGB, 0x80FF0000, 0xFF800000},
        {PixelFormat32bppRGB, PixelFormat32bppARGB, 0xFF345678, 0xFF345678},
    };
    for (const Case& c : cases) {
        GpBitmap src, copy;
        ASSERT_EQ(GdipCreateBitmapFromScan0(3, 2, 0, c.from, nullptr, &src), Ok);
        ASSERT_EQ(GdipBitmapSetPixel(src, 2, 1, c.set), Ok);
        // The area (1, 1, 2, 1) places source pixel (2, 1) at (1, 0) of the clone.
        ASSERT_EQ(GdipCloneBitmapAreaI(1, 1, 2, 1, c.to, src, &copy), Ok);
        PixelFormat format = 0;
        EXPECT_EQ(GdipGetImagePixelFormat(copy, &format), Ok);
        EXPECT_EQ(format, c.to);
        EXPECT_EQ(pixel(copy, 1, 0), c.stored) << std::hex << c.from << " to " << c.to;
        GpBitmap outside;
        // An area starting at x = 2 with a width of 2 reaches x = 4 in a 3-wide bitmap.
        EXPECT_EQ(GdipCloneBitmapAreaI(2, 0, 2, 1, c.to, src, &outside), InvalidParameter);
        GdipDisposeImage(copy);
        GdipDisposeImage(src);
    }
}

TEST(GdipBitmap, PremultipliedStoreRoundsStraightColoursItCannotHold) {
    GpBitmap b;
    ASSERT_EQ(GdipCreateBitmapFromScan0(1, 1, 0, PixelFormat32bppPARGB, nullptr, &b), Ok);
    // Alpha 0 drops the colour entirely. 0x01804020 premultiplies at alpha 1 to red 128 / 255 → 1
    // and green and blue → 0, and reads back as 1 * 255 / 1 = 0xFF red, which gives 0x01FF0000.
    struct Case {
        ARGB set, read;
    } cases[] = {
        {0xFF102030, 0xFF102030}, {0x80FF0000, 0x80FF0000}, {0x00FFFFFF, 0}, {0x01804020, 0x01FF0000}};
    for (const Case& c : cases) {
        ASSERT_EQ(GdipBitmapSetPixel(b, 0, 0, c.set), Ok);
        EXPECT_EQ(pixel(b, 0, 0), c.read) << std::hex << c.set;
    }
    ARGB out;
    // x = 1 is outside a 1 x 1 bitmap, and y = -1 is negative.
    EXPECT_EQ(GdipBitmapGetPixel(b, 1, 0, &out), InvalidParameter);
    EXPECT_EQ(GdipBitmapSetPixel(b, 0, -1, 0), InvalidParameter);
    GdipDisposeImage(b);
}

TEST(GdipBitmap, LockBitsGivesStraightRowsAndBlocksOtherAccess) {
    GpBitmap b;
    ASSERT_EQ(GdipCreateBitmapFromScan0(3, 2, 0, PixelFormat32bppPARGB, nullptr, &b), Ok);
    GdipBitmapSetPixel(b, 0, 0, 0x80FF0000);
    GdipBitmapSetPixel(b, 2, 1, 0xFF00FF00);
    BitmapData data;
    ASSERT_EQ(GdipBitmapLockBits(b, nullptr, ImageLockModeRead, PixelFormat32bppARGB, &data), Ok);
    EXPECT_EQ(data.width, 3u);
    EXPECT_EQ(data.height, 2u);
    // A whole-bitmap lock has a stride of 3 pixels of 4 bytes.
    EXPECT_EQ(data.stride, 12);
    EXPECT_EQ(data.pixelFormat, PixelFormat32bppARGB);
    auto* rows = static_cast<const std::uint32_t*>(data.scan0);
    // rows[0] holds pixel (0, 0) converted back to straight. rows[5] is row 1 * 3 + column 2, the
    // pixel (2, 1).
    EXPECT_EQ(rows[0], 0x80FF0000u);
    EXPECT_EQ(rows[5], 0xFF00FF00u);

    ARGB c;
    // While the bitmap is locked, pixel reads and a second lock report WrongState. After the
    // unlock, a second unlock also reports WrongState.
    EXPECT_EQ(GdipBitmapGetPixel(b, 0, 0, &c), WrongState);
    EXPECT_EQ(GdipBitmapLockBits(b, nullptr, ImageLockModeRead, PixelFormat32bppARGB, &data), WrongState);
    EXPECT_EQ(GdipBitmapUnlockBits(b, &data), Ok);
    EXPECT_EQ(GdipBitmapUnlockBits(b, &data), WrongState);

    Rect area{1, 1, 2, 1};
    // When the format matches the storage, scan0 points into the bitmap at (1, 1), so index 1 is
    // pixel (2, 1) and the stride stays that of the whole row.
    ASSERT_EQ(GdipBitmapLockBits(b, &area, ImageLockModeRead, PixelFormat32bppPARGB, &data), Ok);
    EXPECT_EQ(static_cast<const std::uint32_t*>(data.scan0)[1], 0xFF00FF00u)
        << "same format: the rows in place";
    EXPECT_EQ(data.stride, 12);
    GdipBitmapUnlockBits(b, &data);

    Rect outside{2, 0, 2, 1};
    EXPECT_EQ(GdipBitmapLockBits(b, &outside, ImageLockModeRead, PixelFormat32bppARGB, &data),
              InvalidParameter);
    // Locking for writing is not implemented.
    EXPECT_EQ(GdipBitmapLockBits(b, nullptr, ImageLockModeWrite, PixelFormat32bppARGB, &data),
              NotImplemented);
    GdipDisposeImage(b);
}

TEST(GdipBitmap, DisposedHandlesFailCleanly) {
    GpBitmap b;
    ASSERT_EQ(GdipCreateBitmapFromScan0(1, 1, 0, PixelFormat32bppARGB, nullptr, &b), Ok);
    ASSERT_EQ(GdipDisposeImage(b), Ok);
    float w, h;
    ARGB c;
    GpBitmap clone;
    // After disposal, every call on the handle, including a second dispose, reports
    // InvalidParameter, just as an empty handle does.
    EXPECT_EQ(GdipDisposeImage(b), InvalidParameter);
    EXPECT_EQ(GdipGetImageDimension(b, &w, &h), InvalidParameter);
    EXPECT_EQ(GdipBitmapGetPixel(b, 0, 0, &c), InvalidParameter);
    EXPECT_EQ(GdipCloneBitmapAreaI(0, 0, 1, 1, PixelFormat32bppARGB, b, &clone), InvalidParameter);
    EXPECT_EQ(GdipDisposeImage(GpImage{}), InvalidParameter);
}

TEST(GdipBitmap, FaultHookRefusesNamedOperations) {
    GpBitmap b;
    {
        // The fault name is "gdip." plus the operation. A refused creation reports OutOfMemory and
        // leaves the handle empty.
        fault::Scoped refuse("gdip.GdipCreateBitmapFromScan0");
        EXPECT_EQ(GdipCreateBitmapFromScan0(2, 2, 8, PixelFormat32bppPARGB, nullptr, &b), OutOfMemory);
        EXPECT_FALSE(b);
    }
    ASSERT_EQ(GdipCreateBitmapFromScan0(2, 2, 8, PixelFormat32bppPARGB, nullptr, &b), Ok);
    float w, h;
    {
        fault::Scoped refuse("gdip.GdipGetImageDimension");
        // A refused dimension query reports GenericError instead, and the same call works once the
        // scope ends.
        EXPECT_EQ(GdipGetImageDimension(b, &w, &h), GenericError);
    }
    EXPECT_EQ(GdipGetImageDimension(b, &w, &h), Ok);
    GdipDisposeImage(b);
}

} // namespace
