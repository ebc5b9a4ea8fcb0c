/*
 * Exercises library startup and the loading of pictures into gdip images from files and from
 * memory streams. Test pictures come from the testpictures encoders. Pixels are compared as
 * straight, not premultiplied, ARGB values read with GdipBitmapGetPixel. Failure cases check both
 * the returned status and that the output handle is left empty, and a fault hook forces a refusal
 * by name.
 */
#include "platform/common/fault.h"
#include "platform/gdi/module.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/ole/stream.h"
#include "testing/test_pictures.h"

#include <gtest/gtest.h>

namespace {

using namespace gdip;
using Bytes = std::vector<std::uint8_t>;

// A 12 x 8 PNG whose pixels the tests rebuild with cardLike to compare against.
Bytes pngBytes() {
    return testpictures::encodePng(testpictures::cardLike(12, 8));
}

// A 2 x 1 GIF with a red and a blue palette entry and two frames. The first frame is red then
// blue, so pixel (0, 0) is opaque red.
Bytes gifBytes() {
    return testpictures::encodeGif(2, 1, {0xFF0000, 0x0000FF},
                                   {{0, 0, 2, 1, {0, 1}, -1, 1}, {0, 0, 1, 1, {1}, -1, 1}});
}

// The memory stream is released on return, so the loaded image must not depend on it staying
// alive.
Status loadFromStream(const Bytes& bytes, GpImage* image) {
    std::shared_ptr<ole::Stream> stream =
        ole::SHCreateMemStream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return GdipLoadImageFromStream(stream.get(), image);
}

TEST(GdipLoad, StartupMakesTheLibraryKnown) {
    std::uintptr_t token = 0;
    GdiplusStartupInput input;
    input.gdiplusVersion = 2;
    // Only version 1 is accepted; version 2 gets its own status.
    EXPECT_EQ(GdiplusStartup(&token, &input, nullptr), UnsupportedGdiplusVersion);
    input.gdiplusVersion = 1;
    ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
    EXPECT_NE(token, 0u);
    // After startup the module can be looked up by name.
    EXPECT_TRUE(gdi::GetModuleHandleA("gdiplus"));
}

TEST(GdipLoad, PictureFilesAndStreamsDecodeToStraightArgb) {
    const testpictures::Pixels card = testpictures::cardLike(12, 8);
    testpictures::TempFile png(pngBytes());
    testpictures::TempFile gif(gifBytes());
    struct Case {
        const char* name;
        bool fromFile;
        std::string path;
        Bytes bytes;
        int width, height;
        ARGB first;
    } cases[] = {
        {"png file", true, png.path(), {}, 12, 8, card.at(0, 0)},
        {"png stream", false, "", pngBytes(), 12, 8, card.at(0, 0)},
        {"gif file, first frame", true, gif.path(), {}, 2, 1, 0xFFFF0000},
        {"gif stream", false, "", gifBytes(), 2, 1, 0xFFFF0000},
    };
    for (const Case& c : cases) {
        GpImage image;
        // Files and streams go through different entry points but must give the same size, format
        // and pixels.
        ASSERT_EQ(c.fromFile ? GdipLoadImageFromFile(c.path, &image) : loadFromStream(c.bytes, &image), Ok)
            << c.name;
        float w = 0, h = 0;
        EXPECT_EQ(GdipGetImageDimension(image, &w, &h), Ok);
        EXPECT_EQ(w, static_cast<float>(c.width)) << c.name;
        EXPECT_EQ(h, static_cast<float>(c.height)) << c.name;
        PixelFormat format;
        GdipGetImagePixelFormat(image, &format);
        EXPECT_EQ(format, PixelFormat32bppARGB);
        ARGB p;
        EXPECT_EQ(GdipBitmapGetPixel(image, 0, 0, &p), Ok);
        EXPECT_EQ(p, c.first) << c.name;
        // Only the PNG cases are 12 wide, so only they get a second check at the centre pixel.
        if (c.width == 12) {
            EXPECT_EQ(GdipBitmapGetPixel(image, 6, 4, &p), Ok);
            EXPECT_EQ(p, card.at(6, 4)) << c.name;
        }
        GdipDisposeImage(image);
    }
}

TEST(GdipLoad, BadInputFailsWithAStatus) {
    Bytes png = pngBytes();
    // truncated keeps the first 40 bytes. corrupted keeps those too and XORs every later byte with
    // 0x5A, so the signature still matches and the failure comes from the body.
    Bytes truncated(png.begin(), png.begin() + 40);
    Bytes corrupted = png;
    for (std::size_t i = 40; i < corrupted.size(); ++i)
        corrupted[i] ^= 0x5A;
    struct Case {
        const char* name;
        Bytes bytes;
        Status status;
    } cases[] = {
        {"empty", {}, UnknownImageFormat},
        {"not a picture", {'h', 'e', 'l', 'l', 'o'}, UnknownImageFormat},
        {"truncated", truncated, InvalidParameter},
        {"corrupted", corrupted, InvalidParameter},
        {"header claiming 100000 x 100000", testpictures::pngClaiming(100000, 100000), OutOfMemory},
    };
    for (const Case& c : cases) {
        testpictures::TempFile file(c.bytes);
        // The handle starts non-empty, so the EXPECT_FALSE checks prove that a failed load clears
        // it, once for the file and again for the stream.
        GpImage image{99};
        EXPECT_EQ(GdipLoadImageFromFile(file.path(), &image), c.status) << c.name;
        EXPECT_FALSE(image) << c.name;
        EXPECT_EQ(loadFromStream(c.bytes, &image), c.status) << c.name << " as a stream";
        EXPECT_FALSE(image) << c.name;
    }
    GpImage image;
    // A directory and a missing file map to different statuses, and a null stream is a parameter
    // error.
    EXPECT_EQ(GdipLoadImageFromFile("/tmp", &image), AccessDenied) << "a directory";
    EXPECT_EQ(GdipLoadImageFromFile("/nonexistent/picture.png", &image), FileNotFound);
    EXPECT_EQ(GdipLoadImageFromStream(nullptr, &image), InvalidParameter);
}

TEST(GdipLoad, AStreamIsReadFromItsPositionAndNotNeededAfterwards) {
    Bytes bytes = {'x', 'y'};
    Bytes png = pngBytes();
    bytes.insert(bytes.end(), png.begin(), png.end());
    std::shared_ptr<ole::Stream> stream =
        ole::SHCreateMemStream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    // Skips the two junk bytes; loading must start at the stream's current position, not at its
    // beginning.
    stream->seek(2, ole::SeekOrigin::Begin, nullptr);
    GpImage image;
    ASSERT_EQ(GdipLoadImageFromStream(stream.get(), &image), Ok);
    // Drops the test's last reference to the stream before the image is queried.
    stream.reset();
    float w, h;
    EXPECT_EQ(GdipGetImageDimension(image, &w, &h), Ok);
    EXPECT_EQ(w, 12.f);
    GdipDisposeImage(image);
}

TEST(GdipLoad, FaultHookRefusesDecoding) {
    testpictures::TempFile png(pngBytes());
    GpImage image;
    // While refuse is in scope, the named load fails as if out of memory and leaves no image.
    fault::Scoped refuse("gdip.GdipLoadImageFromFile");
    EXPECT_EQ(GdipLoadImageFromFile(png.path(), &image), OutOfMemory);
    EXPECT_FALSE(image);
}

} // namespace
