/*
 * Checks picture objects built by OleCreatePictureIndirect over bitmaps, icons and recordings. It
 * covers their HIMETRIC size, kind, handle and palette, when they free the handle, and which
 * descriptions are refused. Helpers make GDI handles and wrap them; pictureOf reports a failed
 * creation without stopping the test.
 */
#include "platform/ole/picture.h"
#include "platform/ole/recording.h"
#include "tests/platform/gdi/dib_fixture.h"

#include <gtest/gtest.h>

namespace {

gdi::HBITMAP bitmapOf(int width, int height) {
    return gdi::CreateBitmap(width, height, 1, 32, nullptr);
}

// Both parts are deleted once the icon exists, and the tests go on to use the icon afterwards.
gdi::HICON iconOf(int width, int height) {
    gdi::HBITMAP colour = bitmapOf(width, height);
    gdi::HBITMAP mask = gdi::CreateBitmap(width, height, 1, 1, nullptr);
    gdi::IconInfo parts{true, 0, 0, mask, colour};
    gdi::HICON icon = gdi::CreateIconIndirect(&parts);
    gdi::DeleteObject(colour);
    gdi::DeleteObject(mask);
    return icon;
}

// GetObject succeeds only for a live handle, so it serves as a liveness probe.
bool bitmapIsLive(gdi::HBITMAP b) {
    gdi::BitmapDescription d;
    return gdi::GetObject(b, &d);
}

std::shared_ptr<ole::Picture> pictureOf(ole::PictureKind kind, std::uint32_t handle, bool owns) {
    std::shared_ptr<ole::Picture> picture;
    EXPECT_EQ(ole::OleCreatePictureIndirect({16, kind, handle, {}}, owns, &picture), S_OK);
    return picture;
}

// HIMETRIC is hundredths of a millimetre, so at 96 dpi one pixel is 2540 / 96 ≈ 26.46 of them,
// rounded to nearest. For example, 100 pixels give 2645.8, so 2646, and 250 pixels give 6614.6, so
// 6615.
struct HimetricSize {
    int pixels;
    std::int32_t himetric;
};

class PictureSize : public testing::TestWithParam<HimetricSize> {};

TEST_P(PictureSize, FollowsThePixelSizeAt96Dpi) {
    const HimetricSize& c = GetParam();
    gdi::HBITMAP bitmap = bitmapOf(c.pixels, 1);
    std::shared_ptr<ole::Picture> fromBitmap = pictureOf(ole::PictureKind::Bitmap, bitmap.value, true);
    EXPECT_EQ(fromBitmap->width(), c.himetric);
    // The other side is one pixel, so it is 26.
    EXPECT_EQ(fromBitmap->height(), 26);

    std::shared_ptr<ole::Picture> fromIcon =
        pictureOf(ole::PictureKind::Icon, iconOf(1, c.pixels).value, true);
    EXPECT_EQ(fromIcon->width(), 26);
    EXPECT_EQ(fromIcon->height(), c.himetric);
}

INSTANTIATE_TEST_SUITE_P(Pixels, PictureSize,
                         testing::Values(HimetricSize{1, 26}, HimetricSize{96, 2540}, HimetricSize{100, 2646},
                                         HimetricSize{120, 3175}, HimetricSize{250, 6615},
                                         HimetricSize{1000, 26458}));

TEST(Picture, ReportsItsKindHandleAndPalette) {
    gdi::HBITMAP bitmap = bitmapOf(2, 2);
    std::shared_ptr<ole::Picture> picture;
    ASSERT_EQ(ole::OleCreatePictureIndirect({16, ole::PictureKind::Bitmap, bitmap.value, gdi::HPALETTE{7}},
                                            true, &picture),
              S_OK);
    EXPECT_EQ(picture->kind(), ole::PictureKind::Bitmap);
    EXPECT_EQ(picture->handle(), bitmap.value);
    // The palette handle is echoed back as given.
    EXPECT_EQ(picture->palette(), gdi::HPALETTE{7});
}

TEST(Picture, AnOwningPictureFreesItsHandleWithTheLastReference) {
    gdi::HBITMAP bitmap = bitmapOf(1, 1);
    std::shared_ptr<ole::Picture> first = pictureOf(ole::PictureKind::Bitmap, bitmap.value, true);
    // The second reference keeps the bitmap alive until both references are dropped.
    std::shared_ptr<ole::Picture> second = first;
    first.reset();
    EXPECT_TRUE(bitmapIsLive(bitmap)) << "still shared";
    second.reset();
    EXPECT_FALSE(bitmapIsLive(bitmap));

    gdi::HICON icon = iconOf(1, 1);
    pictureOf(ole::PictureKind::Icon, icon.value, true).reset();
    // DestroyIcon fails because the picture already destroyed the icon.
    EXPECT_FALSE(gdi::DestroyIcon(icon)) << "destroyed with the picture";

    ole::HRECORDING recording = ole::CreateRecording({100, 100, {}});
    pictureOf(ole::PictureKind::Metafile, recording.value, true).reset();
    // The Metafile kind also takes a handle from CreateRecording; releasing the picture deletes
    // the recording.
    EXPECT_FALSE(ole::recordedDrawing(recording));
}

TEST(Picture, APictureWithoutOwnershipLeavesTheHandleAlone) {
    gdi::HBITMAP bitmap = bitmapOf(1, 1);
    pictureOf(ole::PictureKind::Bitmap, bitmap.value, false).reset();
    // DeleteObject succeeding shows that the picture left the bitmap live.
    EXPECT_TRUE(gdi::DeleteObject(bitmap));
}

TEST(Picture, KindNoneIsAnEmptyPictureWithHandleZero) {
    // Kind None ignores the handle it is given.
    std::shared_ptr<ole::Picture> picture = pictureOf(ole::PictureKind::None, 1234, true);
    EXPECT_EQ(picture->handle(), 0u);
    EXPECT_EQ(picture->width(), 0);
    EXPECT_EQ(picture->height(), 0);
}

TEST(Picture, MetafileKindsTakeTheirSizeFromTheRecordingsFrame) {
    for (ole::PictureKind kind : {ole::PictureKind::Metafile, ole::PictureKind::EnhancedMetafile}) {
        // The frame size passes through unchanged as the picture's HIMETRIC size.
        ole::HRECORDING recording = ole::CreateRecording({2540, 1270, {}});
        std::shared_ptr<ole::Picture> picture = pictureOf(kind, recording.value, true);
        EXPECT_EQ(picture->kind(), kind);
        EXPECT_EQ(picture->width(), 2540);
        EXPECT_EQ(picture->height(), 1270);
    }
}

struct BadDescription {
    const char* what;
    ole::PictureDescription description;
};

class OleCreatePictureIndirectRefuses : public testing::TestWithParam<BadDescription> {};

TEST_P(OleCreatePictureIndirectRefuses, AndTheHandleStaysTheCallers) {
    gdi::HBITMAP bitmap = bitmapOf(1, 1);
    ole::PictureDescription d = GetParam().description;
    // The placeholder handle 1 becomes the live bitmap; handles 0 and 0xFFFFF are used as they
    // stand.
    if (d.handle == 1) d.handle = bitmap.value;
    std::shared_ptr<ole::Picture> picture;
    EXPECT_EQ(ole::OleCreatePictureIndirect(d, true, &picture), E_INVALIDARG);
    EXPECT_FALSE(picture);
    // Deleting succeeds, so the refused call did not take the bitmap even though owns was true.
    EXPECT_TRUE(gdi::DeleteObject(bitmap));
}

// Handle 1 stands for a live bitmap made by the test.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, OleCreatePictureIndirectRefuses,
    testing::Values(BadDescription{"WrongSize", {12, ole::PictureKind::Bitmap, 1, {}}},
                    BadDescription{"UnknownKind", {16, static_cast<ole::PictureKind>(9), 1, {}}},
                    BadDescription{"BitmapHandleAsIcon", {16, ole::PictureKind::Icon, 1, {}}},
                    BadDescription{"StaleRecording", {16, ole::PictureKind::Metafile, 0xFFFFF, {}}},
                    BadDescription{"NoHandle", {16, ole::PictureKind::Bitmap, 0, {}}}),
    gditest::ByWhat());

// The out slot is checked even for an empty picture.
TEST(OleCreatePictureIndirect, NeedsAnOutSlot) {
    EXPECT_EQ(ole::OleCreatePictureIndirect({16, ole::PictureKind::None, 0, {}}, true, nullptr), E_POINTER);
}

} // namespace
