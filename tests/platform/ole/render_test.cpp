/*
 * Renders pictures into 32-bit DIB targets and compares the pixels. It covers source orientation,
 * scaling, byte-exact bitmap copies, icon blending and masking, recording replay, refused
 * rectangles and targets, and extreme rectangles. Source rectangles are in HIMETRIC: starting at
 * the picture's height with a negative height draws upright, and a positive height flips.
 */
#include "platform/ole/picture.h"
#include "platform/ole/recording.h"
#include "tests/platform/gdi/dib_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using gditest::DibDc;

// Two opaque pixels that tell the rows apart.
constexpr std::uint32_t kTop = 0xFF0000FF;
constexpr std::uint32_t kBottom = 0xFFFF0000;

// Pixels go in row by row from the top, so {kTop, kBottom} comes out with kTop first when rendered
// upright.
std::shared_ptr<ole::Picture> bitmapPicture(int width, int height, const std::vector<std::uint32_t>& pixels) {
    gdi::HBITMAP bitmap = gdi::CreateBitmap(width, height, 1, 32, pixels.data());
    std::shared_ptr<ole::Picture> picture;
    EXPECT_EQ(ole::OleCreatePictureIndirect({16, ole::PictureKind::Bitmap, bitmap.value, {}}, true, &picture),
              S_OK);
    return picture;
}

std::shared_ptr<ole::Picture> iconPicture(std::uint32_t colourPixel, std::uint8_t maskRow) {
    gdi::HBITMAP colour = gdi::CreateBitmap(1, 1, 1, 32, &colourPixel);
    // The high bit of the first byte is the single pixel's mask bit; the second byte pads the row.
    const std::uint8_t maskBits[2] = {maskRow, 0};
    gdi::HBITMAP mask = gdi::CreateBitmap(1, 1, 1, 1, maskBits);
    gdi::IconInfo parts{true, 0, 0, mask, colour};
    gdi::HICON icon = gdi::CreateIconIndirect(&parts);
    gdi::DeleteObject(colour);
    gdi::DeleteObject(mask);
    std::shared_ptr<ole::Picture> picture;
    EXPECT_EQ(ole::OleCreatePictureIndirect({16, ole::PictureKind::Icon, icon.value, {}}, true, &picture),
              S_OK);
    return picture;
}

// Renders the whole picture into the whole target, upright or as the
// HIMETRIC source rectangle of a positive height leaves it.
enum class Orientation { Upright, PositiveSourceHeight };

HRESULT renderWhole(const ole::Picture& picture, const DibDc& target, int width, int height, Orientation o) {
    if (o == Orientation::Upright)
        return picture.render(target.dc(), 0, 0, width, height, 0, picture.height(), picture.width(),
                              -picture.height());
    // A positive source height starting at 0 flips the picture vertically.
    return picture.render(target.dc(), 0, 0, width, height, 0, 0, picture.width(), picture.height());
}

TEST(PictureRender, ANegativeSourceHeightRendersUpright) {
    std::shared_ptr<ole::Picture> picture = bitmapPicture(1, 2, {kTop, kBottom});
    DibDc upright(1, 2), flipped(1, 2);
    EXPECT_EQ(renderWhole(*picture, upright, 1, 2, Orientation::Upright), S_OK);
    EXPECT_EQ(upright.dib().all(), (std::vector<std::uint32_t>{kTop, kBottom}));
    EXPECT_EQ(renderWhole(*picture, flipped, 1, 2, Orientation::PositiveSourceHeight), S_OK);
    EXPECT_EQ(flipped.dib().all(), (std::vector<std::uint32_t>{kBottom, kTop}));
}

TEST(PictureRender, ScalesToTheDestinationRectangleKeepingEveryByte) {
    // Colour bytes above an alpha of 0 are no valid premultiplied pixel; a copy keeps them all the same.
    std::shared_ptr<ole::Picture> picture = bitmapPicture(2, 1, {0x00FF00FF, 0x80112233});
    // Rendering 2 x 1 into 4 x 2 doubles each pixel both ways, and every byte is kept, even colour
    // above alpha 0.
    DibDc target(4, 2);
    EXPECT_EQ(renderWhole(*picture, target, 4, 2, Orientation::Upright), S_OK);
    EXPECT_EQ(target.dib().all(),
              (std::vector<std::uint32_t>{0x00FF00FF, 0x00FF00FF, 0x80112233, 0x80112233, 0x00FF00FF,
                                          0x00FF00FF, 0x80112233, 0x80112233}));
}

TEST(PictureRender, CopiesABitmapWithItsAlphaByteAtItsPlace) {
    std::shared_ptr<ole::Picture> picture = bitmapPicture(1, 1, {0x80112233});
    // The white neighbours show the copy lands only at x 1, and alpha 0x80 replaces white instead
    // of blending with it.
    DibDc target(3, 1, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
    EXPECT_EQ(
        picture->render(target.dc(), 1, 0, 1, 1, 0, picture->height(), picture->width(), -picture->height()),
        S_OK);
    EXPECT_EQ(target.dib().all(), (std::vector<std::uint32_t>{0xFFFFFFFF, 0x80112233, 0xFFFFFFFF}));
}

struct IconCase {
    const char* what;
    std::uint32_t colour;
    std::uint8_t maskRow;
    std::uint32_t before;
    std::uint32_t after;
};

class IconRender : public testing::TestWithParam<IconCase> {};

// A colour pixel with alpha above zero is blended over the target. With alpha 0 the mask decides:
// bit 0 copies the colour, alpha byte included, and bit 1 XORs the colour into the target.
TEST_P(IconRender, BlendsByAlphaOrDrawsThroughTheMask) {
    const IconCase& c = GetParam();
    std::shared_ptr<ole::Picture> picture = iconPicture(c.colour, c.maskRow);
    DibDc target(1, 1, {c.before});
    EXPECT_EQ(renderWhole(*picture, target, 1, 1, Orientation::Upright), S_OK);
    EXPECT_EQ(target.dib().at(0, 0), c.after);
}

// In the XOR case, 0xFF0000F0 ^ 0x000000FF gives 0xFF00000F, and a black colour XORs to no change.
INSTANTIATE_TEST_SUITE_P(
    Icons, IconRender,
    testing::Values(
        // 0x40 + 0, 0 + 255·127/255, 0x80 + 255·127/255: premultiplied source-over.
        IconCase{"AlphaColourIsBlended", 0x80400000, 0x00, 0xFF0000FF, 0xFF40007F},
        IconCase{"OpaqueMaskBitCopiesTheColour", 0x00112233, 0x00, 0xFFFFFFFF, 0x00112233},
        IconCase{"TransparentMaskBitKeepsTheTarget", 0x00000000, 0x80, 0xFF445566, 0xFF445566},
        IconCase{"TransparentMaskBitXorsTheColour", 0x000000FF, 0x80, 0xFF0000F0, 0xFF00000F}),
    gditest::ByWhat());

TEST(PictureRender, ARecordingIsReplayedUpright) {
    const gdi::COLORREF red = gdi::RGB(255, 0, 0);
    // The top half of a 4 x 4 pixel frame (4 pixels = 106 HIMETRIC).
    ole::HRECORDING recording = ole::CreateRecording({106, 106, {{gdi::RECT{0, 0, 106, 53}, red}}});
    std::shared_ptr<ole::Picture> picture;
    ASSERT_EQ(ole::OleCreatePictureIndirect({16, ole::PictureKind::EnhancedMetafile, recording.value, {}},
                                            true, &picture),
              S_OK);
    constexpr std::uint32_t m = 0x00FF00FF;
    constexpr std::uint32_t r = 0x00FF0000; // GDI fills leave alpha 0
    std::initializer_list<std::uint32_t> magenta{m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, m};

    DibDc upright(4, 4, magenta);
    EXPECT_EQ(renderWhole(*picture, upright, 4, 4, Orientation::Upright), S_OK);
    EXPECT_EQ(upright.dib().all(),
              (std::vector<std::uint32_t>{r, r, r, r, r, r, r, r, m, m, m, m, m, m, m, m}));

    DibDc flipped(4, 4, magenta);
    EXPECT_EQ(renderWhole(*picture, flipped, 4, 4, Orientation::PositiveSourceHeight), S_OK);
    // With a positive source height, the red half moves to the bottom.
    EXPECT_EQ(flipped.dib().all(),
              (std::vector<std::uint32_t>{m, m, m, m, m, m, m, m, r, r, r, r, r, r, r, r}));
}

TEST(PictureRender, RefusesWhatItCannotDraw) {
    std::shared_ptr<ole::Picture> picture = bitmapPicture(1, 1, {1});
    DibDc target(1, 1);
    // A zero destination width and a zero source width are both refused.
    EXPECT_EQ(picture->render(target.dc(), 0, 0, 0, 1, 0, 26, 26, -26), E_INVALIDARG) << "empty destination";
    EXPECT_EQ(picture->render(target.dc(), 0, 0, 1, 1, 0, 26, 0, -26), E_INVALIDARG) << "empty source";
    // A fresh compatible DC holds only its stock bitmap, so there are no DIB pixels to draw into.
    gdi::HDC stockOnly = gdi::CreateCompatibleDC({});
    EXPECT_EQ(picture->render(stockOnly, 0, 0, 1, 1, 0, 26, 26, -26), E_INVALIDARG)
        << "no pixels to draw into";
    gdi::DeleteDC(stockOnly);

    gdi::HBITMAP bitmap = gdi::CreateBitmap(1, 1, 1, 32, nullptr);
    std::shared_ptr<ole::Picture> borrowed;
    ASSERT_EQ(
        ole::OleCreatePictureIndirect({16, ole::PictureKind::Bitmap, bitmap.value, {}}, false, &borrowed),
        S_OK);
    // The picture does not own the bitmap, so deleting it is allowed and leaves the picture
    // holding a dead handle.
    gdi::DeleteObject(bitmap);
    EXPECT_EQ(borrowed->render(target.dc(), 0, 0, 1, 1, 0, 26, 26, -26), E_FAIL) << "the bitmap is gone";
}

} // namespace

namespace {

TEST(PictureRender, ExtremeRectanglesFailOrClipWithoutOverflow) {
    std::shared_ptr<ole::Picture> picture = bitmapPicture(1, 1, {1});
    DibDc target(2, 2);
    // A destination spanning the whole int range is clipped to the 2 x 2 target without
    // overflowing.
    EXPECT_EQ(picture->render(target.dc(), INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0, 26, 26, -26), S_OK);
    // A source this large, with height INT32_MIN, is refused.
    EXPECT_EQ(picture->render(target.dc(), 0, 0, 1, 1, 0, INT32_MAX, INT32_MAX, INT32_MIN), E_INVALIDARG);

    ole::HRECORDING recording =
        ole::CreateRecording({26, 26, {{gdi::RECT{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, 1}}});
    std::shared_ptr<ole::Picture> drawing;
    ASSERT_EQ(
        ole::OleCreatePictureIndirect({16, ole::PictureKind::Metafile, recording.value, {}}, true, &drawing),
        S_OK);
    EXPECT_EQ(drawing->render(target.dc(), 0, 0, 2, 2, 0, 26, 26, -26), S_OK);
    // Red sits in the low byte of a COLORREF but in bits 16 to 23 of a DIB pixel, and GDI fills
    // leave alpha 0, so every pixel is 0x00010000.
    EXPECT_EQ(target.dib().all(), std::vector<std::uint32_t>(4, 0x00010000));
}

} // namespace
