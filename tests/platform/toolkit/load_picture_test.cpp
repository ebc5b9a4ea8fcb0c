// The window's artwork loader: every format through the layer's one decoder,
// and hostile files refused without a picture, a hang or a runaway allocation.

#include "platform/gdi/gdi.h"
#include "platform/imaging/decoder.h"
#include "platform/imaging/pixel.h"
#include "platform/toolkit/load_picture.h"
#include "testing/test_pictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace toolkit {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The premultiplied pixels the picture holds, rows top first.
std::vector<std::uint32_t> pixelsOf(const PictureRef& picture, int& width, int& height) {
    // Gives back an empty vector, leaving width and height untouched, when the picture is null or
    // its icon parts can't be read; callers compare that vector with expected pixels, so a failed
    // load shows up as a mismatch.
    gdi::IconInfo parts;
    if (!picture || !gdi::GetIconInfo(gdi::HICON{picture->handle()}, &parts)) return {};
    gdi::BitmapDescription d;
    // Width and height are read from the icon's colour bitmap rather than from the picture object,
    // so the checks see what the handle really holds.
    gdi::GetObject(parts.colour, &d);
    width = d.width;
    height = d.height;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    gdi::BitmapInfoHeader header;
    header.width = width;
    // A negative height asks GetDIBits for top-down rows, so row 0 of the vector is the top row,
    // the same order as the decoder's frame.
    header.height = -height;
    header.bitCount = 32;
    gdi::GetDIBits({}, parts.colour, 0, static_cast<unsigned>(height), pixels.data(), &header,
                   gdi::DIB_RGB_COLORS);
    // The mask and colour bitmaps obtained from GetIconInfo are released here, after the pixels
    // have been copied out.
    gdi::DeleteObject(parts.mask);
    gdi::DeleteObject(parts.colour);
    return pixels;
}

// The first frame of the shared decoder, premultiplied.
std::vector<std::uint32_t> decoded(const Bytes& bytes) {
    std::unique_ptr<imaging::Decoder> decoder;
    imaging::Image frame;
    EXPECT_EQ(imaging::Decoder::open(bytes, decoder), imaging::Error::None);
    EXPECT_EQ(decoder->frame(0, frame), imaging::Error::None);
    // Premultiplied in place, with source and destination the same buffer, so it can be compared
    // with the premultiplied pixels that pixelsOf reads.
    imaging::premultiplyRow(frame.pixels.data(), frame.pixels.data(), frame.pixels.size());
    return frame.pixels;
}

// Each format must give the same pixels the shared decoder gives for the same bytes; the GIF has
// two frames and only frame 0 is compared.
TEST(LoadPicture, EachFormatGivesTheSharedDecodersFirstFramePremultiplied) {
    const testpictures::Pixels card = testpictures::cardLike(12, 8);
    struct Case {
        const char* name;
        Bytes bytes;
        int width, height;
    } cases[] = {
        {"png", testpictures::encodePng(card), 12, 8},
        {"bmp", testpictures::encodeBmp(card), 12, 8},
        {"jpeg", testpictures::encodeJpeg(card), 12, 8},
        {"gif",
         testpictures::encodeGif(3, 1, {0xFF0000, 0x00FF00},
                                 {{0, 0, 3, 1, {0, 1, 0}, 1, 1, {}}, {0, 0, 1, 1, {1}, -1, 1, {}}}),
         3, 1},
    };
    for (const Case& c : cases) {
        // LoadPicture takes a path, so each case's bytes are first written to a temporary file.
        testpictures::TempFile file(c.bytes);
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels = pixelsOf(LoadPicture(file.path()), width, height);
        EXPECT_EQ(width, c.width) << c.name;
        EXPECT_EQ(height, c.height) << c.name;
        EXPECT_EQ(pixels, decoded(c.bytes)) << c.name;
    }
    // The PNG is checked again against the source card, premultiplied pixel by pixel, which ties
    // the decoder's result to the encoded input and not only to itself.
    testpictures::TempFile png(testpictures::encodePng(card));
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels = pixelsOf(LoadPicture(png.path()), width, height);
    ASSERT_EQ(pixels.size(), card.argb.size());
    for (std::size_t i = 0; i < pixels.size(); ++i)
        ASSERT_EQ(pixels[i], imaging::premultiply(card.argb[i])) << i;
}

// A GIF of a few bytes whose screen and frame claim 65535 x 65535 pixels.
Bytes gifClaimingAHugeCanvas() {
    return {'G', 'I', 'F', '8',  '9',  'a',  0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0,    0,    0x2C, 0,
            0,   0,   0,   0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
}

TEST(LoadPicture, HostileFilesGiveNoPicture) {
    Bytes png = testpictures::encodePng(testpictures::cardLike(12, 8));
    const std::string pnm = "P6\n2 1\n255\n\xFF\x00\x00\x00\xFF\x00";
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"not a picture", {'h', 'e', 'l', 'l', 'o'}},
        {"a format the layer does not read", Bytes(pnm.begin(), pnm.end())},
        {"png cut short", Bytes(png.begin(), png.begin() + 50)},
        {"png header claiming 100000 x 100000", testpictures::pngClaiming(100000, 100000)},
        {"29 bytes of gif claiming 65535 x 65535", gifClaimingAHugeCanvas()},
    };
    for (const Case& c : cases) {
        testpictures::TempFile file(c.bytes);
        // Every case must give nullptr and no picture.
        EXPECT_EQ(LoadPicture(file.path()), nullptr) << c.name;
    }
    // A missing path with non-Latin letters in its name must also give nullptr.
    EXPECT_EQ(LoadPicture("/nonexistent/карта.png"), nullptr);
    EXPECT_EQ(LoadPicture("/tmp"), nullptr) << "a folder";
    testpictures::TempFile file(png);
    std::string pipe = file.path() + ".fifo";
    // A FIFO opened for reading waits for a writer, so this case only finishes if the loader never
    // blocks on it; mode 0600 is owner read and write.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(LoadPicture(pipe), nullptr) << "a named pipe, without waiting for a writer";
    // The FIFO was made beside the TempFile rather than by it, so it is removed here.
    std::remove(pipe.c_str());
}

} // namespace
} // namespace toolkit
