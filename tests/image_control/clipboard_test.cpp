/*
 * Checks that the image view copies a picture to the clipboard as CF_DIB or CF_DIBV5 by comparing
 * the clipboard bytes with headers and pixels built here by hand. Each test starts from an emptied
 * clipboard. The ClipboardFaults cases refuse one named platform call and check that the copy
 * returns false, leaves LastError empty, keeps or empties the clipboard depending on where it
 * stopped, and leaves it closed.
 */
#include "image_view_fixture.h"

#include <cstring>

namespace imgctl::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The bytes the clipboard holds in `format`, or none when it holds nothing in that format.
Bytes clipboard(unsigned format) {
    auto data = gdi::clipboardData(format);
    if (!data) return {};
    const auto* p = reinterpret_cast<const std::uint8_t*>(data->data());
    return Bytes(p, p + data->size());
}

// Little-endian: 0x00FF0000 goes in as 00 00 FF 00.
void putLong(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void putWord(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The 40-byte header of a w x h top-down picture with bit-field masks.
Bytes header(std::uint32_t size, int w, int h) {
    Bytes b;
    putLong(b, size);
    putLong(b, static_cast<std::uint32_t>(w));
    // A negative height marks the rows as stored top-down.
    putLong(b, static_cast<std::uint32_t>(-h));
    putWord(b, 1);
    putWord(b, 32);
    // Compression 3 is BI_BITFIELDS, so three colour masks follow the 40 header bytes.
    putLong(b, 3);
    putLong(b, static_cast<std::uint32_t>(w * 4 * h));
    // Horizontal and vertical resolution, colours used and colours important, all zero.
    for (int i = 0; i < 4; ++i)
        putLong(b, 0);
    // The red, green and blue masks bring the header part to 52 bytes, before any pixels or V5
    // fields.
    putLong(b, 0x00FF0000);
    putLong(b, 0x0000FF00);
    putLong(b, 0x000000FF);
    return b;
}

class Clipboard : public ImageViewTest {
  protected:
    // The clipboard is emptied between an open and a close, so no data from an earlier test can
    // match an expectation.
    Clipboard() {
        gdi::OpenClipboard({});
        gdi::EmptyClipboard();
        gdi::CloseClipboard();
    }
    // An opaque 2 x 1 picture, red on the left and blue on the right.
    PictureRef redBlue() { return makeBitmapPicture(2, 1, {0x00FF0000, 0x000000FF}); }
};

TEST_F(Clipboard, CopiesAsDibByteForByte) {
    ASSERT_TRUE(view.GdipSetClipboardDib(redBlue()));
    // 40 header bytes + 12 mask bytes + 2 pixels × 4 bytes = 60.
    Bytes expected = header(40, 2, 1);
    // Red 0x00FF0000 is stored as 00 00 FF plus alpha FF, and blue as FF 00 00 plus FF.
    for (std::uint8_t b : {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF})
        expected.push_back(b);
    EXPECT_EQ(expected.size(), 60u);
    EXPECT_EQ(clipboard(gdi::CF_DIB), expected);
    // A plain DIB copy adds no DIBV5 data.
    EXPECT_TRUE(clipboard(gdi::CF_DIBV5).empty());
}

TEST_F(Clipboard, CopiesAsDibV5ByteForByte) {
    ASSERT_TRUE(view.GdipSetClipboardDibV5(redBlue()));
    Bytes expected = header(124, 2, 1);
    // The alpha mask sits at offset 52, then zeros fill up to the 124-byte V5 header before the
    // pixels.
    putLong(expected, 0xFF000000);
    expected.resize(124, 0);
    for (std::uint8_t b : {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF})
        expected.push_back(b);
    EXPECT_EQ(clipboard(gdi::CF_DIBV5), expected);
}

TEST_F(Clipboard, KeepsAlphaStraight) {
    ASSERT_TRUE(view.GdipSetClipboardDib(makeIconPicture(1, 1, {0x80FF0000})));
    Bytes data = clipboard(gdi::CF_DIB);
    ASSERT_EQ(data.size(), 56u);
    // Alpha 0x80 sits next to an unscaled red FF, so the colour is not premultiplied.
    EXPECT_EQ(Bytes(data.begin() + 52, data.end()), (Bytes{0x00, 0x00, 0xFF, 0x80}));
}

TEST_F(Clipboard, LeavesTheKeyColourOpaque) {
    ASSERT_EQ(view.MaskColor(), 0xFF00FF);
    ASSERT_TRUE(view.GdipSetClipboardDibV5(makeBitmapPicture(1, 1, {0x00FF00FF})));
    Bytes data = clipboard(gdi::CF_DIBV5);
    ASSERT_EQ(data.size(), 128u);
    // The pixel equal to MaskColor comes out with alpha FF rather than transparent.
    EXPECT_EQ(Bytes(data.begin() + 124, data.end()), (Bytes{0xFF, 0x00, 0xFF, 0xFF}));
}

TEST_F(Clipboard, AWindowedControlOwnsTheClipboardLikeAWindowlessOne) {
    // A control with a window of its own copies just as one without.
    site.ownWindow = gdi::registerWindow({});
    EXPECT_TRUE(view.GdipSetClipboardDib(redBlue()));
    gdi::unregisterWindow(site.ownWindow);
}

TEST_F(Clipboard, NoPictureLeavesTheClipboardAsItWas) {
    ASSERT_TRUE(view.GdipSetClipboardDib(redBlue()));
    Bytes before = clipboard(gdi::CF_DIB);
    PictureRef empty;
    // A picture of kind None, the second no-picture case beside nullptr.
    ole::OleCreatePictureIndirect({16, ole::PictureKind::None, 0, {}}, true, &empty);
    EXPECT_FALSE(view.GdipSetClipboardDib(nullptr));
    EXPECT_FALSE(view.GdipSetClipboardDibV5(empty));
    EXPECT_EQ(clipboard(gdi::CF_DIB), before);
    // Neither refusal records an error.
    EXPECT_EQ(view.LastError(), "");
}

TEST_F(Clipboard, APictureTooLargeForTheArithmeticIsAnOverflow) {
    // 40000 x 40000 pixels of HIMETRIC: w x 4 x h leaves the 32-bit range.
    ole::HRECORDING huge = ole::CreateRecording({1058333, 1058333, {}});
    PictureRef picture;
    ASSERT_EQ(ole::OleCreatePictureIndirect({16, ole::PictureKind::EnhancedMetafile, huge.value, {}}, false,
                                            &picture),
              S_OK);
    EXPECT_FALSE(view.GdipSetClipboardDib(picture));
    // 40000 × 4 × 40000 = 6.4e9, beyond 2^32, so the copy is refused as an overflow and nothing is
    // put on the clipboard.
    EXPECT_EQ(view.LastError(), "Overflow");
    EXPECT_TRUE(clipboard(gdi::CF_DIB).empty());
    ole::DeleteRecording(huge);
}

class ClipboardFaults : public Clipboard, public testing::WithParamInterface<const char*> {};

TEST_P(ClipboardFaults, GiveFalseAndRecordNothing) {
    ASSERT_TRUE(view.GdipSetClipboardDib(redBlue()));
    Bytes before = clipboard(gdi::CF_DIB);
    {
        // The refusal ends with this block, so the reads and the reopen below run with nothing
        // refused.
        fault::Scoped refuse(GetParam());
        EXPECT_FALSE(view.GdipSetClipboardDibV5(redBlue()));
    }
    EXPECT_EQ(view.LastError(), "");
    EXPECT_TRUE(clipboard(gdi::CF_DIBV5).empty());
    // Refused before the emptying, the clipboard keeps what it held; refused
    // after it, it is left empty.
    bool emptied = std::string_view(GetParam()) == "gdi.SetClipboardData";
    // Of the refused calls, only SetClipboardData is treated as coming after the emptying.
    EXPECT_EQ(clipboard(gdi::CF_DIB), emptied ? Bytes{} : before);
    // The clipboard is closed again whatever happened.
    EXPECT_TRUE(gdi::OpenClipboard({}));
    gdi::CloseClipboard();
}

// The name generator turns "gdi.OpenClipboard" into "gdi_OpenClipboard", since gtest parameter
// names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Platform, ClipboardFaults,
                         testing::Values("gdi.OpenClipboard", "gdi.EmptyClipboard", "gdi.SetClipboardData",
                                         "gdi.GlobalAlloc", "gdi.GlobalLock", "gdip.GdipBitmapLockBits",
                                         "gdi.CreateCompatibleDC"),
                         [](const auto& param) {
                             std::string n = param.param;
                             std::replace(n.begin(), n.end(), '.', '_');
                             return n;
                         });

} // namespace
} // namespace imgctl::test
