/*
 * Exercises the imaging component through the fixture. It covers factory creation by version with
 * and without armed fault points, and frame counting and bounds on decoders opened from a file and
 * from a stream. It also covers conversion to premultiplied BGRA, the converter's single allowed
 * initialization, and the argument checks of CopyPixels. Finally it checks the negative result
 * codes for bad input and their descriptions. Each test creates its objects from the fixture's
 * factory and releases them itself; fault points are armed by name and cleared before the next
 * case.
 */
#include "platform/common/fault.h"
#include "platform/imaging/pixel.h"
#include "testing/test_pictures.h"
#include "tests/platform/wic/wic_fixture.h"

namespace {

using namespace wic;
using Bytes = std::vector<std::uint8_t>;

// A three-frame GIF on a 4 by 2 canvas with a three-colour palette; the first frame fills all 8
// pixels with index 0, and the later frames each carry a single index, 1 and then 2.
Bytes threeFrameGif() {
    return testpictures::encodeGif(
        4, 2, {0xFF0000, 0x00FF00, 0x0000FF},
        {{0, 0, 4, 2, Bytes(8, 0), -1, 1}, {1, 0, 1, 1, {1}, -1, 1}, {3, 1, 1, 1, {2}, -1, 1}});
}

// 0x237 and 0x236 are accepted and 0x235 is not; a fault point armed for one version refuses only
// that version, as the 0x236 row under the 0x237 point shows.
TEST(WicFactory, VersionsAndTheirRefusal) {
    struct Case {
        std::uint32_t version;
        const char* refused;
        HRESULT result;
    } cases[] = {
        {0x237, nullptr, S_OK},
        {0x236, nullptr, S_OK},
        {0x235, nullptr, WINCODEC_ERR_UNSUPPORTEDVERSION},
        {0x237, "wic.WICCreateImagingFactory_Proxy.0x237", WINCODEC_ERR_UNSUPPORTEDVERSION},
        {0x236, "wic.WICCreateImagingFactory_Proxy.0x237", S_OK},
        {0x236, "wic.WICCreateImagingFactory_Proxy.0x236", WINCODEC_ERR_UNSUPPORTEDVERSION},
    };
    for (const Case& c : cases) {
        if (c.refused) fault::arm(c.refused);
        // Starts non-empty (5), so a refused creation is seen to clear the handle rather than
        // leave it untouched.
        ImagingFactory f{5};
        EXPECT_EQ(WICCreateImagingFactory_Proxy(c.version, &f), c.result) << std::hex << c.version;
        EXPECT_EQ(static_cast<bool>(f), c.result == S_OK);
        if (f) {
            EXPECT_EQ(Release(f), S_OK);
        }
        // Disarms every point so nothing leaks into the next case.
        fault::clearAll();
    }
}

TEST_F(WicTest, FramesAreCountedAndBounded) {
    testpictures::TempFile png(testpictures::encodePng(testpictures::cardLike(12, 8)));
    BitmapDecoder fromFile, fromStream;
    // The same 12 by 8 picture opened from a temporary file, against the three-frame GIF opened
    // from a stream.
    ASSERT_EQ(IWICImagingFactory_CreateDecoderFromFilename_Proxy(factory, png.path(), nullptr, GENERIC_READ,
                                                                 DecodeOptions::MetadataCacheOnDemand,
                                                                 &fromFile),
              S_OK);
    ASSERT_EQ(decode(threeFrameGif(), &fromStream), S_OK);
    struct Case {
        BitmapDecoder decoder;
        std::uint32_t count, width, height;
    } cases[] = {{fromFile, 1, 12, 8}, {fromStream, 3, 4, 2}};
    for (const Case& c : cases) {
        std::uint32_t count = 0;
        ASSERT_EQ(IWICBitmapDecoder_GetFrameCount_Proxy(c.decoder, &count), S_OK);
        EXPECT_EQ(count, c.count);
        BitmapFrameDecode frame;
        // An index equal to the count is one past the end, and the all-ones index is the largest
        // possible; both are refused.
        EXPECT_EQ(IWICBitmapDecoder_GetFrame_Proxy(c.decoder, count, &frame), WINCODEC_ERR_FRAMEMISSING);
        EXPECT_EQ(IWICBitmapDecoder_GetFrame_Proxy(c.decoder, static_cast<std::uint32_t>(-1), &frame),
                  WINCODEC_ERR_FRAMEMISSING);
        // The refused calls leave the frame handle empty.
        EXPECT_FALSE(frame);
        // The GIF's last frame is expected to report the whole 4 by 2 size.
        ASSERT_EQ(IWICBitmapDecoder_GetFrame_Proxy(c.decoder, count - 1, &frame), S_OK);
        std::uint32_t w = 0, h = 0;
        EXPECT_EQ(IWICBitmapSource_GetSize_Proxy(frame, &w, &h), S_OK);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        Release(frame);
        Release(c.decoder);
    }
}

TEST_F(WicTest, ConverterDeliversPremultipliedBgra) {
    testpictures::Pixels card = testpictures::cardLike(12, 8);
    BitmapSource converted = premultipliedFrame(testpictures::encodePng(card));
    // Read back as 32-bit words, each pixel must equal the source ARGB pixel premultiplied, in the
    // same order.
    std::vector<std::uint32_t> got = pixels(converted);
    ASSERT_EQ(got.size(), card.argb.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], imaging::premultiply(card.argb[i])) << i;
    // An already initialized converter refuses a second Initialize, even with itself as the
    // source.
    EXPECT_EQ(IWICFormatConverter_Initialize_Proxy(converted, converted, GUID_WICPixelFormat32bppPBGRA,
                                                   BitmapDitherType::None, Palette{}, 0.0,
                                                   BitmapPaletteType::Custom),
              WINCODEC_ERR_WRONGSTATE);
    Release(converted);

    FormatConverter fresh;
    ASSERT_EQ(IWICImagingFactory_CreateFormatConverter_Proxy(factory, &fresh), S_OK);
    std::uint32_t w, h;
    EXPECT_EQ(IWICBitmapSource_GetSize_Proxy(fresh, &w, &h), WINCODEC_ERR_NOTINITIALIZED);
    BitmapDecoder decoder;
    BitmapFrameDecode frame;
    ASSERT_EQ(decode(threeFrameGif(), &decoder), S_OK);
    ASSERT_EQ(IWICBitmapDecoder_GetFrame_Proxy(decoder, 0, &frame), S_OK);
    // The same GUID with its last byte changed, a format the converter refuses.
    Guid other = GUID_WICPixelFormat32bppPBGRA;
    other.data4[7] = 0x11;
    EXPECT_EQ(IWICFormatConverter_Initialize_Proxy(fresh, frame, other, BitmapDitherType::None, Palette{},
                                                   0.0, BitmapPaletteType::Custom),
              WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT);
    // The converter keeps its frame alive after the frame's handle is released.
    ASSERT_EQ(IWICFormatConverter_Initialize_Proxy(fresh, frame, GUID_WICPixelFormat32bppPBGRA,
                                                   BitmapDitherType::None, Palette{}, 0.0,
                                                   BitmapPaletteType::Custom),
              S_OK);
    Release(frame);
    Release(decoder);
    // The first pixel of the GIF's first frame: palette entry 0, 0xFF0000, made opaque.
    EXPECT_EQ(pixels(fresh)[0], 0xFFFF0000u);
    EXPECT_EQ(Release(fresh), S_OK);
    // A second Release of the same handle gives E_INVALIDARG.
    EXPECT_EQ(Release(fresh), E_INVALIDARG);
}

TEST_F(WicTest, CopyPixelsChecksStrideBufferAndRectangle) {
    BitmapSource source = premultipliedFrame(testpictures::encodePng(testpictures::cardLike(4, 3)));
    std::vector<std::uint8_t> buffer(200, 0xEE);
    // The picture is 4 by 3, so a row is 16 bytes and the whole picture 48. inside covers (1, 1)
    // to (2, 2); outside starts at x = 3 with width 2 and crosses the right edge; empty has width
    // 0.
    WicRect inside{1, 1, 2, 2}, outside{3, 0, 2, 1}, empty{0, 0, 0, 1};
    // With stride 20, the last row needs only its 16 bytes, so 20 * 2 + 16 = 56 suffices; 47 is
    // one short of 48; stride 15 is below the 16-byte row. A 2 by 2 rectangle at stride 8 needs 8
    // + 8 = 16 bytes. The odd address shows the buffer need not be 4-byte aligned.
    struct Case {
        const char* name;
        const WicRect* rect;
        std::uint32_t stride, size;
        std::uint8_t* buffer;
        HRESULT result;
    } cases[] = {
        {"exact fit", nullptr, 16, 48, buffer.data(), S_OK},
        {"wide stride, last row without padding", nullptr, 20, 56, buffer.data(), S_OK},
        {"one byte short", nullptr, 16, 47, buffer.data(), WINCODEC_ERR_INSUFFICIENTBUFFER},
        {"stride below a row", nullptr, 15, 200, buffer.data(), E_INVALIDARG},
        {"no buffer", nullptr, 16, 48, nullptr, E_INVALIDARG},
        {"rectangle inside", &inside, 8, 16, buffer.data(), S_OK},
        {"rectangle outside", &outside, 8, 200, buffer.data(), E_INVALIDARG},
        {"empty rectangle", &empty, 8, 200, buffer.data(), E_INVALIDARG},
        {"odd address", nullptr, 16, 48, buffer.data() + 1, S_OK},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IWICBitmapSource_CopyPixels_Proxy(source, c.rect, c.stride, c.size, c.buffer), c.result)
            << c.name;

    std::vector<std::uint32_t> all = pixels(source);
    std::uint32_t part[4];
    ASSERT_EQ(
        IWICBitmapSource_CopyPixels_Proxy(source, &inside, 8, 16, reinterpret_cast<std::uint8_t*>(part)),
        S_OK);
    // Row-major in the 4-wide picture, the rectangle's first pixel (1, 1) is index 5 and its last
    // (2, 2) is index 10.
    EXPECT_EQ(part[0], all[5]);
    EXPECT_EQ(part[3], all[10]);
    Release(source);
}

TEST_F(WicTest, BadInputGivesNegativeCodesWithDescriptions) {
    Bytes png = testpictures::encodePng(testpictures::cardLike(12, 8));
    // A PNG whose header claims 100000 by 100000 pixels.
    Bytes huge = testpictures::pngClaiming(100000, 100000);
    struct Case {
        const char* name;
        Bytes bytes;
        HRESULT result;
    } cases[] = {
        {"empty", {}, WINCODEC_ERR_COMPONENTNOTFOUND},
        {"unknown", {'t', 'e', 'x', 't'}, WINCODEC_ERR_COMPONENTNOTFOUND},
        {"header cut", Bytes(png.begin(), png.begin() + 20), WINCODEC_ERR_BADHEADER},
        {"data cut", Bytes(png.begin(), png.begin() + 50), WINCODEC_ERR_BADIMAGE},
        {"100000 x 100000", huge, WINCODEC_ERR_IMAGETOOLARGE},
    };
    for (const Case& c : cases) {
        // Starts non-empty (3), so each failure is seen to clear it; the file attempt below reuses
        // the same handle.
        BitmapDecoder d{3};
        EXPECT_EQ(decode(c.bytes, &d), c.result) << c.name;
        EXPECT_FALSE(d);
        // Each bad input is written to a temporary file and must give the same code from there.
        testpictures::TempFile file(c.bytes);
        EXPECT_EQ(IWICImagingFactory_CreateDecoderFromFilename_Proxy(
                      factory, file.path(), nullptr, GENERIC_READ, DecodeOptions::MetadataCacheOnDemand, &d),
                  c.result)
            << c.name << " as a file";
    }
    BitmapDecoder d;
    // A missing path, a folder opened for reading, and a zero access mask each have their own
    // code.
    struct FileCase {
        const char* path;
        std::uint32_t access;
        HRESULT result;
    } files[] = {
        {"/nonexistent/picture.png", GENERIC_READ, WIC_E_FILE_NOT_FOUND},
        {"/tmp", GENERIC_READ, WIC_E_ACCESS_DENIED},
        {"/tmp", 0, E_INVALIDARG},
    };
    for (const FileCase& f : files)
        EXPECT_EQ(IWICImagingFactory_CreateDecoderFromFilename_Proxy(
                      factory, f.path, nullptr, f.access, DecodeOptions::MetadataCacheOnDemand, &d),
                  f.result)
            << f.path;
    // Every code is negative, so each counts as a failure, and each has its own description rather
    // than the generic form beginning "Error 0x".
    for (HRESULT code :
         {WINCODEC_ERR_COMPONENTNOTFOUND, WINCODEC_ERR_BADHEADER, WINCODEC_ERR_BADIMAGE,
          WINCODEC_ERR_IMAGETOOLARGE, WIC_E_FILE_NOT_FOUND, WIC_E_ACCESS_DENIED, WINCODEC_ERR_FRAMEMISSING,
          WINCODEC_ERR_INSUFFICIENTBUFFER, WINCODEC_ERR_NOTINITIALIZED, WINCODEC_ERR_WRONGSTATE,
          WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT, WINCODEC_ERR_UNSUPPORTEDVERSION, E_INVALIDARG,
          E_OUTOFMEMORY}) {
        EXPECT_LT(code, 0);
        EXPECT_EQ(describe(code).rfind("Error 0x", 0), std::string::npos) << std::hex << code;
    }
    // An unknown code falls back to the generic form: the code in hex and a full stop.
    EXPECT_EQ(describe(static_cast<HRESULT>(0x80001234u)), "Error 0x80001234.");
}

} // namespace
