/*
 * Checks that the four picture loaders, two families that each read a file or a byte array, hand
 * back a detached icon picture whose converted pixels match a known 120 x 80 PNG. The picture may
 * come at its natural size or be squeezed or stretched to a target. The Loading fixture writes
 * that PNG to a temporary file once and re-encodes it into a fresh array on every load. convert
 * turns a result back into straight ARGB through the control's own preparation step, so that
 * pixels can be read. Fault keys refuse single platform calls to show which failures give no
 * picture and which of them leave a message in LastError.
 */
#include "image_view_fixture.h"
#include "testing/test_pictures.h"

namespace imgctl::test {
namespace {

using testpictures::TempFile;

// ARGB values with alpha in the top byte; the half red keeps a partial alpha so that both
// premultiplied storage and conversion back can be checked.
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kHalfRed = 0x80FF0000;

// 120 x 80: a transparent 20 x 20 top-left corner beside a half-transparent
// red one, red on the left half and green on the right, so that squeezing and
// cutting off show.
testpictures::Pixels halves() {
    // Regions by coordinate: x 0..19, y 0..19 is transparent; x 20..39, y 0..19 is half red; the
    // rest is red for x below 60 and green beyond, so (30, 40) is red and (100, 10) is green.
    return testpictures::make(120, 80, [](int x, int y) -> std::uint32_t {
        if (x < 20 && y < 20) return 0;
        if (x < 40 && y < 20) return kHalfRed;
        return x < 60 ? kRed : kGreen;
    });
}

enum class Loader { GdipFile, GdipArray, WicFile, WicArray };

class Loading : public ImageViewTest {
  protected:
    // Written once per test; both file loaders read this same file.
    Loading() : m_file(testpictures::encodePng(halves())) {}

    PictureRef load(Loader loader, std::int32_t tw = 0, std::int32_t th = 0, std::int32_t frame = 0) {
        // Built on every call, even for the file loaders, so each array load gets a buffer of its
        // own.
        ByteArray bytes(testpictures::encodePng(halves()));
        switch (loader) {
        case Loader::GdipFile:
            return view.GdipLoadPicture(m_file.path(), tw, th);
        case Loader::GdipArray:
            return view.GdipLoadPictureArray(bytes, tw, th);
        case Loader::WicFile:
            return view.WicLoadPicture(m_file.path(), tw, th, frame);
        case Loader::WicArray:
            return view.WicLoadPictureArray(bytes, tw, th, frame);
        }
        // Reached only with a value outside the four enumerators, and gives an empty picture.
        return {};
    }

    // The picture as the control converts it, straight ARGB.
    struct Converted {
        gdip::GpBitmap bitmap;
        gdip::GpImageAttributes attributes;
        ~Converted() {
            gdip::GdipDisposeImage(bitmap);
            gdip::GdipDisposeImageAttributes(attributes);
        }
    };
    std::unique_ptr<Converted> convert(const PictureRef& picture) {
        auto c = std::make_unique<Converted>();
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void; on failure the test goes on with whatever bitmap was left.
        EXPECT_TRUE(Access::preparePicture(view, picture, -1, c->bitmap, c->attributes));
        return c;
    }

    // Holds the encoded halves picture for the file loaders.
    TempFile m_file;
};

class EveryLoader : public Loading, public testing::WithParamInterface<Loader> {};

TEST_P(EveryLoader, GivesAnIconPictureOfTheNaturalSize) {
    PictureRef picture = load(GetParam());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->kind(), ole::PictureKind::Icon);
    auto c = convert(picture);
    EXPECT_EQ(widthOf(c->bitmap), 120);
    EXPECT_EQ(heightOf(c->bitmap), 80);
    // (5, 5) lies in the transparent corner, (30, 40) below the corners in the red half, (100, 10)
    // in the green half, and (30, 10) in the half red corner, whose alpha must come back
    // unchanged.
    EXPECT_EQ(pixelOf(c->bitmap, 5, 5), 0u);
    EXPECT_EQ(pixelOf(c->bitmap, 30, 40), kRed);
    EXPECT_EQ(pixelOf(c->bitmap, 100, 10), kGreen);
    EXPECT_EQ(pixelOf(c->bitmap, 30, 10), kHalfRed);
    EXPECT_EQ(view.LastError(), "");
}

TEST_P(EveryLoader, StoresPremultipliedPixelsInTheIcon) {
    PictureRef picture = load(GetParam());
    ASSERT_TRUE(picture);
    gdi::IconInfo info{};
    // Reads the icon's own colour bitmap, bypassing conversion, to see what the loaders store.
    ASSERT_TRUE(gdi::GetIconInfo(gdi::HICON{picture->handle()}, &info));
    gdi::BitmapInfoHeader header;
    header.width = 120;
    // A negative height asks for top-down rows, so pixel (x, y) sits at index y * 120 + x.
    header.height = -80;
    header.bitCount = 32;
    header.sizeImage = 120 * 80 * 4;
    std::vector<std::uint32_t> pixels(120 * 80);
    gdi::HDC dc = gdi::CreateCompatibleDC({});
    // GetDIBits returns the number of scan lines copied, here all 80.
    EXPECT_EQ(gdi::GetDIBits(dc, info.colour, 0, 80, pixels.data(), &header, gdi::DIB_RGB_COLORS), 80);
    gdi::DeleteDC(dc);
    // GetIconInfo creates these two bitmaps for the caller, which must delete them.
    gdi::DeleteObject(info.colour);
    gdi::DeleteObject(info.mask);
    EXPECT_EQ(pixels[10 * 120 + 5], 0u);
    // Stored premultiplied; the opaque red below shows that premultiplying leaves colours with
    // alpha 0xFF untouched.
    EXPECT_EQ(pixels[10 * 120 + 30], premultiply(kHalfRed));
    EXPECT_EQ(pixels[40 * 120 + 30], kRed);
}

TEST_P(EveryLoader, SqueezesTheWholePictureIntoATargetWidth) {
    // Width 60 with height 0: the width halves while the height stays 80, not scaled in
    // proportion.
    auto c = convert(load(GetParam(), 60));
    EXPECT_EQ(widthOf(c->bitmap), 60);
    EXPECT_EQ(heightOf(c->bitmap), 80);
    // Each colour half is now 30 wide, so x 15 is red and x 45 green; the bottom-right pixel stays
    // opaque, with no transparent fringe at the edge.
    EXPECT_EQ(pixelOf(c->bitmap, 15, 60), kRed);
    EXPECT_EQ(pixelOf(c->bitmap, 45, 60), kGreen);
    EXPECT_EQ(pixelOf(c->bitmap, 59, 79) >> 24, 0xFFu);
}

TEST_P(EveryLoader, ScalesUpWithoutCuttingOff) {
    // Both sides doubled: the transparent corner becomes 40 x 40, red covers x below 120, and
    // green still reaches x 235 near the far edge.
    auto c = convert(load(GetParam(), 240, 160));
    EXPECT_EQ(widthOf(c->bitmap), 240);
    EXPECT_EQ(heightOf(c->bitmap), 160);
    EXPECT_EQ(pixelOf(c->bitmap, 10, 10), 0u);
    EXPECT_EQ(pixelOf(c->bitmap, 60, 150), kRed);
    EXPECT_EQ(pixelOf(c->bitmap, 235, 150), kGreen);
}

TEST_P(EveryLoader, LeavesTheControlAloneAndAnEarlierErrorInPlace) {
    ByteArray unallocated;
    // Leaves a known message in LastError before the loader under test runs.
    view.GdipLoadPictureArray(unallocated);
    std::string error = view.LastError();
    ASSERT_NE(error, "");
    site.repaintRequests = 0;
    // A loader only returns a picture: it neither assigns Picture, nor repaints or resizes the
    // control, nor clears the earlier error.
    EXPECT_TRUE(load(GetParam()));
    EXPECT_FALSE(view.Picture());
    EXPECT_EQ(site.repaintRequests, 0);
    EXPECT_EQ(site.extender.resizes, 0);
    EXPECT_EQ(view.LastError(), error);
}

INSTANTIATE_TEST_SUITE_P(Families, EveryLoader,
                         testing::Values(Loader::GdipFile, Loader::GdipArray, Loader::WicFile,
                                         Loader::WicArray));

TEST_F(Loading, TwoLoadsGiveIndependentPictures) {
    PictureRef a = load(Loader::GdipFile);
    PictureRef b = load(Loader::GdipFile);
    ASSERT_TRUE(a && b);
    // Both the picture objects and their icon handles differ, so releasing one leaves the other
    // usable.
    EXPECT_NE(a, b);
    EXPECT_NE(a->handle(), b->handle());
}

TEST_F(Loading, AMissingFileIsRecordedOnlyByTheImagingComponent) {
    // The GDI+ file loader fails without recording anything, while the WIC one records a message.
    EXPECT_FALSE(view.GdipLoadPicture("/nonexistent/picture.png"));
    EXPECT_EQ(view.LastError(), "");
    EXPECT_FALSE(view.WicLoadPicture("/nonexistent/picture.png"));
    EXPECT_NE(view.LastError(), "");
}

TEST_F(Loading, UnusableBuffersAreOutOfRange) {
    ByteArray empty(std::vector<std::uint8_t>{});
    ByteArray unallocated;
    ByteArray square = ByteArray::twoDimensional(4, 4);
    // Empty, unallocated and two-dimensional arrays are each refused by both array loaders with
    // the same message.
    for (ByteArray* buffer : {&empty, &unallocated, &square}) {
        EXPECT_FALSE(view.GdipLoadPictureArray(*buffer));
        EXPECT_EQ(view.LastError(), "Subscript out of range");
        EXPECT_FALSE(view.WicLoadPictureArray(*buffer));
        EXPECT_EQ(view.LastError(), "Subscript out of range");
    }
}

TEST_F(Loading, ABufferIsReadWholeFromAnyLowerBound) {
    // Lower bound 5: the loaders must read from that bound to the end to get the full
    // 120-pixel-wide picture.
    ByteArray shifted(testpictures::encodePng(halves()), 5);
    PictureRef a = view.GdipLoadPictureArray(shifted);
    PictureRef b = view.WicLoadPictureArray(shifted);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(widthOf(convert(a)->bitmap), 120);
    EXPECT_EQ(widthOf(convert(b)->bitmap), 120);
}

TEST_F(Loading, TheFrameIndexIsBoundedByTheFrameCount) {
    ASSERT_TRUE(load(Loader::WicFile));
    // The PNG has one frame: index 1 gives no picture and no message, while the negative index -1
    // is recorded.
    EXPECT_FALSE(load(Loader::WicFile, 0, 0, 1));
    EXPECT_EQ(view.LastError(), "");
    EXPECT_FALSE(load(Loader::WicArray, 0, 0, -1));
    EXPECT_NE(view.LastError(), "");
}

TEST_F(Loading, PicksOneFrameOfAGif) {
    std::vector<std::uint32_t> palette = {0xFF0000, 0x0000FF};
    // Frame 0 uses palette entry 0 throughout and frame 1 uses entry 1, so pixel (1, 1) tells
    // which frame was decoded.
    std::vector<testpictures::GifFrame> frames = {{0, 0, 2, 2, {0, 0, 0, 0}}, {0, 0, 2, 2, {1, 1, 1, 1}}};
    ByteArray gif(testpictures::encodeGif(2, 2, palette, frames));
    auto first = convert(view.WicLoadPictureArray(gif, 0, 0, 0));
    auto second = convert(view.WicLoadPictureArray(gif, 0, 0, 1));
    // Palette colour 0xFF0000 comes back opaque, with 0xFF in the alpha byte.
    EXPECT_EQ(pixelOf(first->bitmap, 1, 1), 0xFFFF0000u);
    EXPECT_EQ(pixelOf(second->bitmap, 1, 1), 0xFF0000FFu);
    // Two frames, so index 2 is past the count.
    EXPECT_FALSE(view.WicLoadPictureArray(gif, 0, 0, 2));
}

TEST_F(Loading, TheFactoryIsMadeOnceAndKept) {
    ASSERT_TRUE(load(Loader::WicFile));
    wic::ImagingFactory factory = Access::factory(view);
    ASSERT_TRUE(factory);
    ASSERT_TRUE(load(Loader::WicArray));
    // The second load, through the other WIC entry, reuses the factory made by the first.
    EXPECT_EQ(Access::factory(view), factory);
}

TEST_F(Loading, TheOlderFactoryVersionStandsIn) {
    // Refusing the factory creation named by this key still lets the load succeed, with no
    // message.
    fault::Scoped refuse("wic.WICCreateImagingFactory_Proxy.0x237");
    EXPECT_TRUE(load(Loader::WicFile));
    EXPECT_EQ(view.LastError(), "");
}

TEST_F(Loading, NoFactoryIsRecordedEveryTime) {
    fault::Scoped refuseNew("wic.WICCreateImagingFactory_Proxy.0x237");
    fault::Scoped refuseOld("wic.WICCreateImagingFactory_Proxy.0x236");
    // Run twice: a failed creation leaves no factory behind, so each load tries again and records
    // again.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(load(Loader::WicFile));
        EXPECT_NE(view.LastError(), "");
        EXPECT_FALSE(Access::factory(view));
    }
    // An unusable buffer is not looked at before the factory.
    ByteArray unallocated;
    view.WicLoadPictureArray(unallocated);
    // The message is the factory's, not the subscript one.
    EXPECT_NE(view.LastError(), "Subscript out of range");
}

TEST_F(Loading, TheNaturalSizeNeedsNoScaler) {
    fault::Scoped refuse("wic.IWICImagingFactory_CreateBitmapScaler_Proxy");
    // A load at natural size succeeds without a scaler; a target width needs one and fails with a
    // message.
    EXPECT_TRUE(load(Loader::WicFile));
    EXPECT_FALSE(load(Loader::WicFile, 60));
    EXPECT_NE(view.LastError(), "");
}

TEST_F(Loading, AScalerRefusingBothModesIsRecorded) {
    fault::Scoped refuse("wic.IWICBitmapScaler_Initialize_Proxy");
    EXPECT_FALSE(load(Loader::WicArray, 60));
    EXPECT_NE(view.LastError(), "");
}

TEST_F(Loading, TheScalerFallsBackToFant) {
    // Only the mode named in this key is refused; the scaler is set up another way and the picture
    // still comes out 60 wide, with no message.
    fault::Scoped refuse("wic.IWICBitmapScaler_Initialize_Proxy.mode4");
    auto c = convert(load(Loader::WicFile, 60));
    EXPECT_EQ(widthOf(c->bitmap), 60);
    EXPECT_EQ(view.LastError(), "");
}

TEST_F(Loading, NegativeTargetsGiveNoPicture) {
    for (Loader loader : {Loader::GdipFile, Loader::WicFile}) {
        // A negative width or height gives no picture on either file loader.
        EXPECT_FALSE(load(loader, -60));
        EXPECT_FALSE(load(loader, 0, -40));
    }
}

TEST_F(Loading, ATargetTooLargeForTheCopyOverflows) {
    // At four bytes a pixel, the copy would need 40000 * 40000 * 4 = 6,400,000,000 bytes, more
    // than 32 bits can count.
    EXPECT_FALSE(load(Loader::WicFile, 40000, 40000));
    EXPECT_EQ(view.LastError(), "Overflow");
}

// One refused platform call, the loader that reaches it, and whether its failure leaves a message
// in LastError.
struct LoadFault {
    const char* fault;
    Loader loader;
    bool recorded;
};

class LoadFaults : public Loading, public testing::WithParamInterface<LoadFault> {};

TEST_P(LoadFaults, GiveNoPicture) {
    fault::Scoped refuse(GetParam().fault);
    EXPECT_FALSE(load(GetParam().loader));
    // Streams the message into the failure output so that an unexpected one can be seen.
    EXPECT_EQ(view.LastError() != "", GetParam().recorded) << view.LastError();
}

// Only the WIC calls record a message; GDI+, GDI and OLE failures stay silent even on a WIC path,
// as CreateDIBSection under WicFile and CreateBitmap under WicArray show.
INSTANTIATE_TEST_SUITE_P(
    Platform, LoadFaults,
    testing::Values(LoadFault{"gdip.GdipLoadImageFromFile", Loader::GdipFile, false},
                    LoadFault{"gdip.GdipLoadImageFromStream", Loader::GdipArray, false},
                    LoadFault{"ole.SHCreateMemStream", Loader::GdipArray, false},
                    LoadFault{"gdip.GdipGetImageDimension", Loader::GdipFile, false},
                    LoadFault{"gdi.CreateCompatibleDC", Loader::GdipFile, false},
                    LoadFault{"gdi.CreateDIBSection", Loader::WicFile, false},
                    LoadFault{"gdip.GdipCreateFromHDC", Loader::GdipFile, false},
                    LoadFault{"gdip.GdipDrawImageRectRect", Loader::GdipArray, false},
                    LoadFault{"ole.OleCreatePictureIndirect", Loader::GdipFile, false},
                    LoadFault{"gdi.CreateBitmap", Loader::WicArray, false},
                    LoadFault{"gdi.CreateIconIndirect", Loader::GdipArray, false},
                    LoadFault{"wic.IWICImagingFactory_CreateDecoderFromFilename_Proxy", Loader::WicFile,
                              true},
                    LoadFault{"wic.IWICImagingFactory_CreateDecoderFromStream_Proxy", Loader::WicArray, true},
                    LoadFault{"wic.IWICBitmapDecoder_GetFrameCount_Proxy", Loader::WicFile, true},
                    LoadFault{"wic.IWICBitmapDecoder_GetFrame_Proxy", Loader::WicFile, true},
                    LoadFault{"wic.IWICBitmapSource_GetSize_Proxy", Loader::WicFile, true},
                    LoadFault{"wic.IWICImagingFactory_CreateFormatConverter_Proxy", Loader::WicFile, true},
                    LoadFault{"wic.IWICFormatConverter_Initialize_Proxy", Loader::WicArray, true},
                    LoadFault{"wic.IWICBitmapSource_CopyPixels_Proxy", Loader::WicFile, true}),
    [](const auto& param) {
        std::string n = param.param.fault;
        // Test names may hold only letters, digits and underscores, so dots become underscores.
        std::replace(n.begin(), n.end(), '.', '_');
        // The loader's ordinal is appended so that one fault tried on two loaders would still get
        // distinct names.
        return n + "_" + std::to_string(static_cast<int>(param.param.loader));
    });

} // namespace
} // namespace imgctl::test
