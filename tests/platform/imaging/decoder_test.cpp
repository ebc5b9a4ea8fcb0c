/*
 * Tests imaging::Decoder: opening bytes or files, reporting format, size and frame count, and
 * producing frames as straight ARGB pixels. GIF cases build small canvases with encodeGif. Each
 * GifFrame gives a position, a size, palette indices, a transparent index or -1, a disposal code
 * and an optional local palette. The cases show disposal 1 keeping a frame, 2 clearing it and 3
 * restoring what lay under it. Damaged input must fail at open with the pointer left null. The
 * last test feeds in every truncation and many single-byte flips and requires a clean error or a
 * full decode.
 */
#include "platform/imaging/decoder.h"
#include "platform/imaging/limits.h"
#include "testing/test_pictures.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using imaging::Decoder;
using imaging::Error;
using testpictures::GifFrame;

// Opaque red, green and blue: palette colours come back with alpha 0xFF added.
constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// A 4 x 2 canvas: all red and kept; green at (1, 0) over a transparent index,
// then cleared; blue at (3, 1).
std::vector<std::uint8_t> threeFrameGif() {
    // Frame 1's second index is the transparent index 3, so (2, 0) stays red. Its disposal 2 then
    // clears its whole 2 x 1 rectangle, transparent pixel included, before frame 2 draws.
    std::vector<GifFrame> frames = {
        {0, 0, 4, 2, std::vector<std::uint8_t>(8, 0), -1, 1},
        {1, 0, 2, 1, {1, 3}, 3, 2},
        {3, 1, 1, 1, {2}, -1, 1},
    };
    return testpictures::encodeGif(4, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}, frames);
}

TEST(Decoder, PngKeepsStraightAlphaExactly) {
    testpictures::Pixels card = testpictures::cardLike(24, 16);
    std::unique_ptr<Decoder> d;
    ASSERT_EQ(Decoder::open(testpictures::encodePng(card), d), Error::None);
    EXPECT_EQ(d->format(), imaging::Format::Png);
    EXPECT_EQ(d->frameCount(), 1u);
    imaging::Image frame;
    ASSERT_EQ(d->frame(0, frame), Error::None);
    EXPECT_EQ(frame.width, 24u);
    EXPECT_EQ(frame.height, 16u);
    // Pixels come back equal to the source, so alpha is neither premultiplied nor rounded.
    EXPECT_EQ(frame.pixels, card.argb);
    // A PNG has one frame, so index 1 is an error rather than an empty image.
    EXPECT_EQ(d->frame(1, frame), Error::Corrupt);
}

TEST(Decoder, GifFramesAreComposedAfterTheDisposalOfThePreviousFrame) {
    std::unique_ptr<Decoder> d;
    ASSERT_EQ(Decoder::open(threeFrameGif(), d), Error::None);
    ASSERT_EQ(d->frameCount(), 3u);
    // Third row: frame 1's rectangle, (1, 0) and (2, 0), is cleared to 0, then blue lands at index
    // 7, the pixel (3, 1).
    const std::vector<std::uint32_t> expected[] = {
        {kRed, kRed, kRed, kRed, kRed, kRed, kRed, kRed},
        {kRed, kGreen, kRed, kRed, kRed, kRed, kRed, kRed},
        {kRed, 0, 0, kRed, kRed, kRed, kRed, kBlue},
    };
    for (std::uint32_t i = 0; i < 3; ++i) {
        imaging::Image frame;
        ASSERT_EQ(d->frame(i, frame), Error::None);
        EXPECT_EQ(frame.pixels, expected[i]) << "frame " << i;
    }
}

TEST(Decoder, GifFrameRestoredAfterwardsGivesBackWhatLayUnderIt) {
    // Red kept; green over (3, 0), half beside the canvas, then restored; blue at (0, 1).
    std::vector<GifFrame> frames = {
        {0, 0, 4, 2, std::vector<std::uint8_t>(8, 0), -1, 1},
        {3, 0, 2, 1, {1, 1}, -1, 3},
        {0, 1, 1, 1, {2}, -1, 1},
    };
    std::unique_ptr<Decoder> d;
    // Frame 1 covers x 3 and 4 of a 4-wide canvas, so only (3, 0) turns green. Restoring brings
    // red back there before blue is drawn at index 4.
    ASSERT_EQ(Decoder::open(testpictures::encodeGif(4, 2, {0xFF0000, 0x00FF00, 0x0000FF}, frames), d),
              Error::None);
    imaging::Image frame;
    ASSERT_EQ(d->frame(1, frame), Error::None);
    EXPECT_EQ(frame.pixels, (std::vector<std::uint32_t>{kRed, kRed, kRed, kGreen, kRed, kRed, kRed, kRed}));
    ASSERT_EQ(d->frame(2, frame), Error::None);
    EXPECT_EQ(frame.pixels, (std::vector<std::uint32_t>{kRed, kRed, kRed, kRed, kBlue, kRed, kRed, kRed}));
}

TEST(Decoder, GifFrameWithAPaletteOfItsOwnUsesIt) {
    std::vector<GifFrame> frames = {
        {0, 0, 2, 1, {0, 1}, -1, 1},
        {1, 0, 1, 1, {1}, -1, 1, {0x00FF00, 0xFFFFFF}},
        {0, 0, 1, 1, {1}, -1, 1},
    };
    std::unique_ptr<Decoder> d;
    // Frame 1's local palette maps index 1 to white. Frame 2 has no local palette, so its index 1
    // is the global blue, giving blue then white.
    ASSERT_EQ(Decoder::open(testpictures::encodeGif(2, 1, {0xFF0000, 0x0000FF}, frames), d), Error::None);
    imaging::Image frame;
    ASSERT_EQ(d->frame(2, frame), Error::None);
    EXPECT_EQ(frame.pixels, (std::vector<std::uint32_t>{kBlue, 0xFFFFFFFF}));
}

TEST(Decoder, GifFrameBesideTheCanvasIsClippedAway) {
    // Regression: clearing a frame that lies wholly right of the canvas.
    std::vector<GifFrame> frames = {{10, 0, 2, 1, {1, 1}, -1, 2}, {0, 0, 1, 1, {2}, -1, 1}};
    std::unique_ptr<Decoder> d;
    ASSERT_EQ(Decoder::open(testpictures::encodeGif(4, 2, {0xFF0000, 0x00FF00, 0x0000FF}, frames), d),
              Error::None);
    imaging::Image frame;
    ASSERT_EQ(d->frame(1, frame), Error::None);
    EXPECT_EQ(frame.pixels, (std::vector<std::uint32_t>{kBlue, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Decoder, GifCutShortKeepsItsWholeFrames) {
    std::vector<std::uint8_t> bytes = threeFrameGif();
    // Dropping the last five bytes cuts into the third frame, which is left out while the first
    // two still count.
    bytes.resize(bytes.size() - 5);
    std::unique_ptr<Decoder> d;
    ASSERT_EQ(Decoder::open(bytes, d), Error::None);
    EXPECT_EQ(d->frameCount(), 2u);
}

TEST(Decoder, DamagedInputFailsWithoutDecoding) {
    std::vector<std::uint8_t> png = testpictures::encodePng(testpictures::cardLike(24, 16));
    // Keeps the 8-byte signature and the 25-byte IHDR chunk, then pads to 200 bytes of 0xAB.
    std::vector<std::uint8_t> pngGarbage(png.begin(), png.begin() + 33);
    pngGarbage.resize(200, 0xAB);
    std::vector<std::uint8_t> pngHalf(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    std::vector<std::uint8_t> gif = threeFrameGif();
    // Keeps the 6-byte signature and 7-byte screen descriptor, with no palette or frame.
    std::vector<std::uint8_t> gifHeaderOnly(gif.begin(), gif.begin() + 13);
    // The first frame's descriptor claims 65535 x 65535 pixels on a 4 x 2 canvas.
    std::vector<std::uint8_t> gifHugeFrame = gif;
    // Searches past the header and the four-entry global palette for the image separator 0x2C.
    // Bytes 5 to 8 after it are the frame's width and height, both set to 0xFFFF.
    for (std::size_t i = 13 + 3 * 4; i < gifHugeFrame.size(); ++i)
        if (gifHugeFrame[i] == 0x2C) {
            std::fill(gifHugeFrame.begin() + static_cast<std::ptrdiff_t>(i) + 5,
                      gifHugeFrame.begin() + static_cast<std::ptrdiff_t>(i) + 9, 0xFF);
            break;
        }

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        Error error;
    } cases[] = {
        {"empty", {}, Error::Empty},
        {"png with garbage after its header", pngGarbage, Error::Corrupt},
        {"png cut in half", pngHalf, Error::Corrupt},
        {"gif without frames", gifHeaderOnly, Error::Corrupt},
        {"gif frame beyond the limit", gifHugeFrame, Error::Corrupt},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Decoder> d;
        EXPECT_EQ(Decoder::open(c.bytes, d), c.error) << c.name;
        // A failed open leaves the output pointer null.
        EXPECT_EQ(d, nullptr) << c.name;
    }
}

TEST(Decoder, FilesAreReadFromUtf8Paths) {
    testpictures::TempFile file(testpictures::encodePng(testpictures::cardLike(6, 4)));
    std::unique_ptr<Decoder> d;
    EXPECT_EQ(Decoder::openFile(file.path(), d), Error::None);
    // The UTF-8 name is passed through to the file system, and an empty path counts as not found.
    EXPECT_EQ(Decoder::openFile("/nonexistent/карта.png", d), Error::NotFound);
    EXPECT_EQ(Decoder::openFile("/tmp", d), Error::IsDirectory);
    EXPECT_EQ(Decoder::openFile("", d), Error::NotFound);
    std::string pipe = file.path() + ".fifo";
    // A named pipe beside the temporary file, removed at the end.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(Decoder::openFile(pipe, d), Error::AccessDenied)
        << "a named pipe, without waiting for a writer";
    std::remove(pipe.c_str());
}

} // namespace

namespace {

// Every single damaged byte and every length cut short either decodes to the
// header's size or fails with an error: never a crash or a runaway allocation
// (run under the sanitizers by `make test`).
TEST(Decoder, SurvivesEveryDamagedByteAndEveryTruncation) {
    const testpictures::Pixels card = testpictures::cardLike(9, 7);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"png", testpictures::encodePng(card)},
        {"gif", threeFrameGif()},
        {"bmp", testpictures::encodeBmp(card)},
        {"jpeg", testpictures::encodeJpeg(card)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Decoder> whole;
        ASSERT_EQ(Decoder::open(c.bytes, whole), Error::None) << c.name;
        // Guards against an intact picture that itself decodes to nothing.
        EXPECT_GT(whole->width() * whole->height(), 0u) << c.name;
        // Tries each prefix from 0 bytes up to one short of the whole. A prefix that opens must
        // decode frame 0 to exactly width * height pixels.
        for (std::size_t cut = 0; cut < c.bytes.size(); ++cut) {
            std::unique_ptr<Decoder> d;
            std::vector<std::uint8_t> shorter(c.bytes.begin(),
                                              c.bytes.begin() + static_cast<std::ptrdiff_t>(cut));
            if (Decoder::open(shorter, d) == Error::None) {
                imaging::Image frame;
                EXPECT_EQ(d->frame(0, frame), Error::None) << c.name << " cut at " << cut;
                EXPECT_EQ(frame.pixels.size(), std::size_t{frame.width} * frame.height);
            }
        }
        for (std::size_t i = 0; i < c.bytes.size(); ++i)
            for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
                std::vector<std::uint8_t> damaged = c.bytes;
                damaged[i] ^= flip;
                std::unique_ptr<Decoder> d;
                if (Decoder::open(damaged, d) == Error::None) {
                    imaging::Image frame;
                    for (std::uint32_t f = 0; f < d->frameCount(); ++f)
                        EXPECT_EQ(d->frame(f, frame), Error::None) << c.name << " byte " << i;
                    // Widened to 64 bits so the product cannot wrap before it is compared with
                    // kMaxPixels.
                    EXPECT_LE(std::uint64_t{d->width()} * d->height(), imaging::kMaxPixels);
                }
            }
    }
}

} // namespace
