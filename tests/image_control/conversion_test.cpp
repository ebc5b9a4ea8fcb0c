/*
 * Checks how the control turns a picture into a GDI+ bitmap, plus colour-key attributes when a key
 * is given, and the small conversions this relies on: OLE colour to ARGB, HIMETRIC to pixels, and
 * alpha detection in raw rows. `Conversion` keeps one bitmap slot and one attributes slot across
 * calls, as `preparePicture` fills them; `drawThrough` draws the bitmap through the attributes to
 * show what the key removes. Most failures, including every refused platform call, leave both
 * slots untouched, and refusals record no error.
 */
#include "image_view_fixture.h"

namespace imgctl::test {
namespace {

// A colour in the control's int form, an alpha fraction, and the ARGB `translateColor` must
// return.
struct ColourCase {
    std::int32_t colour;
    float alpha;
    std::uint32_t expected;
};

class TranslateColor : public testing::TestWithParam<ColourCase> {};

TEST_P(TranslateColor, SwapsRedAndBlueAndPutsAlphaOnTop) {
    EXPECT_EQ(static_cast<std::uint32_t>(Access::translateColor(GetParam().colour, GetParam().alpha)),
              GetParam().expected);
}

// 0x0000FF with alpha 0.5 gives 0x80FF0000: the low byte becomes red, and 127.5 rounds to 0x80.
// Alphas of 1.5 and -0.2 clamp to 0xFF and 0x00.
INSTANTIATE_TEST_SUITE_P(
    Table, TranslateColor,
    testing::Values(ColourCase{0xFF00FF, 1.0f, 0xFFFF00FF}, ColourCase{0x0000FF, 0.5f, 0x80FF0000},
                    ColourCase{0x123456, 1.5f, 0xFF563412}, ColourCase{0x123456, -0.2f, 0x00563412},
                    // A system colour: the window text colour, black.
                    ColourCase{static_cast<std::int32_t>(0x80000008), 1.0f, 0xFF000000},
                    // No such colour: black.
                    ColourCase{static_cast<std::int32_t>(0x800000FF), 1.0f, 0xFF000000}));

// Pairs of HIMETRIC lengths and expected pixels; at 96 dpi one inch, 2540 HIMETRIC, is 96 pixels.
class HimetricToPixel : public ImageViewTest,
                        public testing::WithParamInterface<std::pair<float, std::int32_t>> {};

TEST_P(HimetricToPixel, RoundsToTheNearestPixelAt96Dpi) {
    EXPECT_EQ(Access::himetricToPixel(view, GetParam().first), GetParam().second);
}

// 2646 × 96 / 2540 is 100.006, giving 100. 13 gives 0.49, rounding to 0, and 14 gives 0.53,
// rounding to 1.
INSTANTIATE_TEST_SUITE_P(Table, HimetricToPixel,
                         testing::Values(std::pair{2540.0f, 96}, std::pair{2646.0f, 100}, std::pair{13.0f, 0},
                                         std::pair{14.0f, 1}, std::pair{26458.0f, 1000}));

TEST(HasAlpha, LooksAtEveryFourthByteFromTheFourth) {
    const std::uint8_t alphaAtFourth[] = {0, 0, 0, 1};
    const std::uint8_t alphaAtEighth[] = {9, 9, 9, 0, 9, 9, 9, 1};
    const std::uint8_t noAlpha[] = {9, 9, 9, 0, 9, 9, 9, 0};
    const std::uint8_t threeBytes[] = {1, 1, 1};
    EXPECT_TRUE(Access::hasAlpha(alphaAtFourth, 4));
    EXPECT_TRUE(Access::hasAlpha(alphaAtEighth, 8));
    // A length of 7 leaves out index 7, the only non-zero fourth byte.
    EXPECT_FALSE(Access::hasAlpha(alphaAtEighth, 7));
    EXPECT_FALSE(Access::hasAlpha(noAlpha, 8));
    // Three bytes hold no fourth byte, so nothing counts as alpha.
    EXPECT_FALSE(Access::hasAlpha(threeBytes, 3));
}

class Conversion : public ImageViewTest {
  protected:
    // A key of -1 asks for no colour key.
    bool convert(const PictureRef& picture, std::int32_t key) {
        return Access::preparePicture(view, picture, key, bitmap, attributes);
    }
    // Disposes whatever the slots hold after the test's last conversion.
    ~Conversion() override {
        gdip::GdipDisposeImage(bitmap);
        gdip::GdipDisposeImageAttributes(attributes);
    }

    // The picture bitmap drawn 1:1 through the key attributes onto a
    // transparent bitmap, as straight ARGB.
    std::vector<std::uint32_t> drawThrough(int w, int h) {
        gdip::GpBitmap target;
        gdip::GpGraphics g;
        // A freshly created PARGB bitmap, so every pixel starts transparent.
        gdip::GdipCreateBitmapFromScan0(w, h, w * 4, gdip::PixelFormat32bppPARGB, nullptr, &target);
        gdip::GdipGetImageGraphicsContext(target, &g);
        gdip::GdipDrawImageRectRect(g, bitmap, 0, 0, static_cast<float>(w), static_cast<float>(h), 0, 0,
                                    static_cast<float>(w), static_cast<float>(h), gdip::Unit::Pixel,
                                    attributes, nullptr, nullptr);
        std::vector<std::uint32_t> out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out.push_back(pixelOf(target, x, y));
        gdip::GdipDeleteGraphics(g);
        gdip::GdipDisposeImage(target);
        return out;
    }

    // Passed by reference to `preparePicture`, which replaces them only on success.
    gdip::GpBitmap bitmap;
    gdip::GpImageAttributes attributes;
};

TEST_F(Conversion, LoaderPicturesComeBackStraightWithTheirSize) {
    std::vector<std::uint32_t> pixels = {0x00000000, 0xFF112233, 0x80FF0000,
                                         0xFFFFFFFF, 0x00000000, 0xFF00FF00};
    ASSERT_TRUE(convert(makeIconPicture(3, 2, pixels), -1));
    EXPECT_EQ(widthOf(bitmap), 3);
    EXPECT_EQ(heightOf(bitmap), 2);
    // 0x80FF0000 comes back unchanged, not premultiplied, and with no key no attributes are made.
    EXPECT_EQ(pixelOf(bitmap, 0, 0), 0x00000000u);
    EXPECT_EQ(pixelOf(bitmap, 1, 0), 0xFF112233u);
    EXPECT_EQ(pixelOf(bitmap, 2, 0), 0x80FF0000u);
    EXPECT_EQ(pixelOf(bitmap, 2, 1), 0xFF00FF00u);
    EXPECT_FALSE(attributes);
}

TEST_F(Conversion, NoPictureEmptiesBothSlots) {
    ASSERT_TRUE(convert(makeIconPicture(2, 2, filled(2, 2, 0xFF0000FF)), 0xFF00FF));
    ASSERT_TRUE(bitmap && attributes);
    // A null picture succeeds and empties both slots; so does a picture of kind None.
    EXPECT_TRUE(convert(nullptr, 0xFF00FF));
    EXPECT_FALSE(bitmap);
    EXPECT_FALSE(attributes);
    PictureRef empty;
    ole::OleCreatePictureIndirect({16, ole::PictureKind::None, 0, {}}, true, &empty);
    ASSERT_TRUE(convert(makeIconPicture(2, 2, filled(2, 2, 0xFF0000FF)), 0xFF00FF));
    EXPECT_TRUE(convert(empty, 0xFF00FF));
    EXPECT_FALSE(bitmap);
}

TEST_F(Conversion, AnIconWithoutAlphaIsConvertedFromItsHandle) {
    // Colour bytes with all alpha 0 and a mask that hides the left pixel.
    const std::uint8_t maskRows[] = {0x80, 0x00};
    // The mask's top bit, 0x80, covers the first of the two pixels.
    PictureRef picture =
        makeIconPicture(makeDib(2, 1, {0x00FF0000, 0x0000FF00}), gdi::CreateBitmap(2, 1, 1, 1, maskRows));
    ASSERT_TRUE(convert(picture, -1));
    // The masked-out left pixel is transparent, and the right one becomes opaque green even though
    // its alpha byte was 0.
    EXPECT_EQ(pixelOf(bitmap, 0, 0) >> 24, 0u);
    EXPECT_EQ(pixelOf(bitmap, 1, 0), 0xFF00FF00u);
}

TEST_F(Conversion, AMonochromeIconReadsNoRowsAndFails) {
    ASSERT_TRUE(convert(makeIconPicture(2, 2, filled(2, 2, 0xFF0000FF)), -1));
    gdip::GpBitmap before = bitmap;
    // A picture with no colour bitmap: the conversion fails, keeps the old bitmap, and records no
    // error.
    EXPECT_FALSE(convert(makeIconPicture(gdi::HBITMAP{}, gdi::CreateBitmap(2, 4, 1, 1, nullptr)), -1));
    EXPECT_EQ(bitmap, before);
    EXPECT_EQ(view.LastError(), "");
}

TEST_F(Conversion, ABitmapWithoutAlphaIsConvertedFromItsOwnHandle) {
    ASSERT_TRUE(convert(makeBitmapPicture(2, 1, {0x00FF0000, 0x000000FF}), -1));
    // Alpha bytes that are all 0 are read as opaque.
    EXPECT_EQ(pixelOf(bitmap, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(pixelOf(bitmap, 1, 0), 0xFF0000FFu);
}

TEST_F(Conversion, ABitmapWithAlphaIsReadAsPremultiplied) {
    ASSERT_TRUE(convert(makeBitmapPicture(2, 1, {0x80800000, 0xFF0000FF}), -1));
    // 0x80 red at alpha 0x80 un-premultiplies to 0xFF, giving 0x80FF0000.
    EXPECT_EQ(pixelOf(bitmap, 0, 0), 0x80FF0000u);
    EXPECT_EQ(pixelOf(bitmap, 1, 0), 0xFF0000FFu);
}

TEST_F(Conversion, TheKeyAttributesLeaveExactlyTheKeyColourOut) {
    ASSERT_TRUE(convert(makeIconPicture(3, 1, {0xFFFF00FF, 0xFF00FF00, 0xFFFE00FF}), 0xFF00FF));
    ASSERT_TRUE(attributes);
    // Only the exact key 0xFFFF00FF drops out; 0xFFFE00FF, one step off in red, stays.
    EXPECT_EQ(drawThrough(3, 1), (std::vector<std::uint32_t>{0, 0xFF00FF00, 0xFFFE00FF}));
}

TEST_F(Conversion, ASystemColourKeyIsResolvedFirst) {
    // System colour 1, the desktop, is RGB(58, 110, 165).
    EXPECT_EQ(static_cast<std::uint32_t>(Access::translateColor(static_cast<std::int32_t>(0x80000001), 1)),
              0xFF3A6EA5u);
    ASSERT_TRUE(
        convert(makeBitmapPicture(2, 1, {0x003A6EA5, 0x00FFFFFF}), static_cast<std::int32_t>(0x80000001)));
    // The alpha-less desktop pixel is read as opaque 0xFF3A6EA5, matches the resolved key, and
    // drops out.
    EXPECT_EQ(drawThrough(2, 1), (std::vector<std::uint32_t>{0, 0xFFFFFFFF}));
}

TEST_F(Conversion, WithoutAKeyNoAttributesAreMade) {
    for (PictureRef picture : {makeBitmapPicture(1, 1, {0x00FF00FF}), makeIconPicture(1, 1, {0xFFFF00FF})}) {
        ASSERT_TRUE(convert(picture, 0xFF00FF));
        ASSERT_TRUE(attributes);
        // Converting again with -1 clears the attributes left by the keyed call, and magenta is
        // then drawn as it is.
        ASSERT_TRUE(convert(picture, -1));
        EXPECT_FALSE(attributes);
        EXPECT_EQ(drawThrough(1, 1), (std::vector<std::uint32_t>{0xFFFF00FF}));
    }
}

TEST_F(Conversion, MetafilesAreKeyedWithMagentaWhateverTheKey) {
    // 2 x 1 pixels of HIMETRIC, the right half painted green.
    ole::RecordedDrawing drawing{53, 26, {{gdi::RECT{26, 0, 53, 26}, 0x00FF00}}};
    ole::HRECORDING recording = ole::CreateRecording(drawing);
    for (auto kind : {ole::PictureKind::Metafile, ole::PictureKind::EnhancedMetafile}) {
        PictureRef picture;
        ASSERT_EQ(ole::OleCreatePictureIndirect({16, kind, recording.value, {}}, false, &picture), S_OK);
        // Even with key -1, both metafile kinds are drawn on a magenta background and get
        // attributes that key magenta out.
        ASSERT_TRUE(convert(picture, -1));
        ASSERT_TRUE(attributes) << "kind " << static_cast<int>(kind);
        // Only RGB is compared; the drawThrough check below shows the left pixel keyed to 0.
        EXPECT_EQ(pixelOf(bitmap, 0, 0) & 0xFFFFFF, 0xFF00FFu);
        EXPECT_EQ(pixelOf(bitmap, 1, 0) & 0xFFFFFF, 0x00FF00u);
        EXPECT_EQ(drawThrough(2, 1), (std::vector<std::uint32_t>{0, 0xFF00FF00}));
    }
    EXPECT_EQ(view.MaskColor(), 0xFF00FF);
    ole::DeleteRecording(recording);
}

TEST_F(Conversion, AZeroPixelPictureFailsAndKeepsTheSlots) {
    ASSERT_TRUE(convert(makeIconPicture(2, 2, filled(2, 2, 0xFF0000FF)), -1));
    gdip::GpBitmap before = bitmap;
    // At this resolution the pictures' HIMETRIC sizes come to 0 pixels.
    site.twipsPerPixel = 1e6f;
    // A bitmap picture fails quietly here, while the icon below records an error; both leave the
    // slot as it was.
    EXPECT_FALSE(convert(makeBitmapPicture(2, 2, filled(2, 2, 0)), -1));
    EXPECT_EQ(view.LastError(), "");
    // For an icon the empty pixel buffer is an error.
    EXPECT_FALSE(convert(makeIconPicture(2, 2, filled(2, 2, 0xFF0000FF)), -1));
    EXPECT_NE(view.LastError(), "");
    EXPECT_EQ(bitmap, before);
}

TEST_F(Conversion, ZeroPixelsInOneDirectionAreEnoughToFail) {
    // At this resolution 100 x 1 pixels come to 33 x 0.
    site.twipsPerPixel = 45;
    // 100 rounds to 33 while 1 rounds to 0, so a zero height alone is enough to fail.
    EXPECT_FALSE(convert(makeBitmapPicture(100, 1, filled(100, 1, 0)), -1));
    EXPECT_EQ(view.LastError(), "");
    EXPECT_FALSE(convert(makeIconPicture(100, 1, filled(100, 1, 0xFF0000FF)), -1));
    EXPECT_NE(view.LastError(), "");
}

// A failing picture render is recorded as an error, and the empty slot stays empty.
TEST_F(Conversion, AFailingRenderIsAnError) {
    PictureRef picture = makeBitmapPicture(2, 2, filled(2, 2, 0));
    fault::Scoped refuse("ole.Picture.render");
    EXPECT_FALSE(convert(picture, -1));
    EXPECT_NE(view.LastError(), "");
    EXPECT_FALSE(bitmap);
}

// A platform call to refuse, and whether the picture is an icon with alpha or an alpha-less
// bitmap, since each kind takes its own path.
struct ConversionFault {
    const char* fault;
    bool icon;
};

class ConversionFaults : public Conversion, public testing::WithParamInterface<ConversionFault> {};

TEST_P(ConversionFaults, FailWithoutAnErrorAndKeepTheSlots) {
    PictureRef picture = GetParam().icon ? makeIconPicture(2, 2, filled(2, 2, 0x80FF0000))
                                         : makeBitmapPicture(2, 2, filled(2, 2, 0x00FF0000));
    // A keyed conversion first fills both slots, so the test can show the refusal leaves them
    // unchanged.
    ASSERT_TRUE(convert(picture, 0xFF00FF));
    gdip::GpBitmap before = bitmap;
    gdip::GpImageAttributes beforeAttributes = attributes;
    {
        fault::Scoped refuse(GetParam().fault);
        EXPECT_FALSE(convert(picture, 0xFF00FF));
    }
    EXPECT_EQ(bitmap, before);
    EXPECT_EQ(attributes, beforeAttributes);
    EXPECT_EQ(view.LastError(), "");
}

INSTANTIATE_TEST_SUITE_P(Platform, ConversionFaults,
                         testing::Values(ConversionFault{"gdi.CreateCompatibleDC", true},
                                         ConversionFault{"gdi.GetIconInfo", true},
                                         ConversionFault{"gdi.GetDIBits", true},
                                         ConversionFault{"gdip.GdipCreateBitmapFromScan0", true},
                                         ConversionFault{"gdip.GdipCloneBitmapAreaI", true},
                                         ConversionFault{"gdip.GdipCreateImageAttributes", true},
                                         ConversionFault{"gdip.GdipSetImageAttributesColorKeys", true},
                                         ConversionFault{"gdi.CreateDIBSection", false},
                                         ConversionFault{"gdip.GdipCreateBitmapFromHBITMAP", false}),
                         [](const auto& param) {
                             std::string n = param.param.fault;
                             std::replace(n.begin(), n.end(), '.', '_');
                             return n;
                         });

// 65536 × 65536 is 2^32 pixels, beyond a 32-bit count. The sentinel 12345 shows the slot is not
// written when the overflow is reported.
TEST_F(ImageViewTest, CreateDibReportsAnOverflowAndLeavesTheSlot) {
    gdi::HBITMAP dib{12345};
    void* bits = nullptr;
    EXPECT_FALSE(Access::createDib(view, 65536, 65536, dib, bits));
    EXPECT_EQ(dib.value, 12345u);
    EXPECT_EQ(view.LastError(), "Overflow");
}

} // namespace
} // namespace imgctl::test
