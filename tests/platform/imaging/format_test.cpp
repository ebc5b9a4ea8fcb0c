/*
 * Builds minimal PNG, GIF, BMP and JPEG headers by hand. Tests imaging::sniff, which names a
 * format from the leading bytes, and imaging::readHeader, which gives the width and height or an
 * error without decoding pixels. Each builder writes little more than the bytes up to the size
 * fields, so cut can drop a chosen tail to test short input.
 */
#include "platform/imaging/format.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using imaging::Error;
using imaging::Format;
using Bytes = std::vector<std::uint8_t>;

// Writes v most significant byte first, as PNG stores its sizes.
void be32(Bytes& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        b.push_back(static_cast<std::uint8_t>(v >> s));
}
void le16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low half first, so 0x00010002 is written as 02 00 01 00.
void le32(Bytes& b, std::uint32_t v) {
    le16(b, v & 0xFFFF);
    le16(b, v >> 16);
}

Bytes png(std::uint32_t w, std::uint32_t h) {
    Bytes b{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    be32(b, 13);
    b.insert(b.end(), {'I', 'H', 'D', 'R'});
    be32(b, w);
    be32(b, h);
    // The five remaining IHDR fields, bit depth 8 and colour type 6 among them, then four zero
    // bytes where the chunk's CRC goes, for 33 bytes in all.
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

Bytes gif(std::uint32_t w, std::uint32_t h) {
    Bytes b{'G', 'I', 'F', '8', '9', 'a'};
    le16(b, w);
    le16(b, h);
    // Flags, background index and aspect end the 13-byte header, with no palette.
    b.insert(b.end(), {0, 0, 0});
    return b;
}

Bytes bmp(std::int32_t w, std::int32_t h) {
    Bytes b(14, 0);
    b[0] = 'B';
    b[1] = 'M';
    le32(b, 40);
    // Signed sizes: a negative height marks a top-down bitmap, so bmp(30, -20) reads as 30 x 20.
    le32(b, static_cast<std::uint32_t>(w));
    le32(b, static_cast<std::uint32_t>(h));
    return b;
}

// Start of image, one APP0 segment, then a baseline start of frame.
Bytes jpeg(std::uint32_t w, std::uint32_t h) {
    // APP0's length 4 counts its own two bytes plus 'J' and 'F'. The frame marker 0xFFC0 has
    // length 11 and precision 8, followed by height then width, big-endian.
    Bytes b{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'J', 'F', 0xFF, 0xC0, 0x00, 0x0B, 8};
    b.push_back(static_cast<std::uint8_t>(h >> 8));
    b.push_back(static_cast<std::uint8_t>(h));
    b.push_back(static_cast<std::uint8_t>(w >> 8));
    b.push_back(static_cast<std::uint8_t>(w));
    b.insert(b.end(), {1, 1, 0x11, 0});
    return b;
}

// `n` start-of-scan segments after the frame.
Bytes withScans(Bytes b, int n) {
    for (int i = 0; i < n; ++i)
        b.insert(b.end(), {0xFF, 0xDA, 0x00, 0x08, 1, 1, 0x00, 0, 63, 0});
    return b;
}

Bytes cut(Bytes b, std::size_t n) {
    b.resize(n);
    return b;
}

// GIF87a and GIF89a are accepted but GIF88a is not, and empty input is Unknown rather than an
// error.
TEST(Format, SniffsTheFormatFromTheFirstBytes) {
    struct Case {
        Bytes bytes;
        Format format;
    } cases[] = {
        {png(1, 1), Format::Png},
        {jpeg(1, 1), Format::Jpeg},
        {gif(1, 1), Format::Gif},
        {Bytes{'G', 'I', 'F', '8', '7', 'a'}, Format::Gif},
        {bmp(1, 1), Format::Bmp},
        {Bytes{'G', 'I', 'F', '8', '8', 'a'}, Format::Unknown},
        {Bytes{'h', 'e', 'l', 'l', 'o'}, Format::Unknown},
        {Bytes{}, Format::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(imaging::sniff(c.bytes), c.format);
}

// On every error the expected width and height are 0, so readHeader must leave h at zero. The cuts
// land mid-header. PNG cut at 20 keeps the width but not the height. GIF cut at 10 keeps both
// sizes but loses the last three bytes. BMP cut at 20 stops inside the width, and JPEG cut at 9
// stops inside the frame marker. 500 scans pass, but 501 is Corrupt.
TEST(Format, HeaderGivesTheSizeOrRefusesBeforeDecoding) {
    struct Case {
        const char* name;
        Bytes bytes;
        Error error;
        std::uint32_t width, height;
    } cases[] = {
        {"png", png(120, 80), Error::None, 120, 80},
        {"png huge", png(100000, 100000), Error::TooLarge, 0, 0},
        {"png zero width", png(0, 5), Error::BadHeader, 0, 0},
        {"png cut", cut(png(120, 80), 20), Error::BadHeader, 0, 0},
        {"gif", gif(100, 50), Error::None, 100, 50},
        {"gif huge", gif(65535, 65535), Error::TooLarge, 0, 0},
        {"gif cut", cut(gif(100, 50), 10), Error::BadHeader, 0, 0},
        {"bmp top-down", bmp(30, -20), Error::None, 30, 20},
        {"bmp huge", bmp(100000, -100000), Error::TooLarge, 0, 0},
        {"bmp negative width", bmp(-5, 5), Error::BadHeader, 0, 0},
        {"bmp cut", cut(bmp(30, 20), 20), Error::BadHeader, 0, 0},
        {"jpeg", jpeg(100, 60), Error::None, 100, 60},
        {"jpeg huge", jpeg(60000, 60000), Error::TooLarge, 0, 0},
        {"jpeg cut before its frame", cut(jpeg(100, 60), 9), Error::BadHeader, 0, 0},
        {"jpeg of 500 scans", withScans(jpeg(100, 60), 500), Error::None, 100, 60},
        {"jpeg of more scans than a picture has", withScans(jpeg(100, 60), 501), Error::Corrupt, 0, 0},
        {"jpeg scan before frame", Bytes{0xFF, 0xD8, 0xFF, 0xDA, 0, 2, 0, 0}, Error::BadHeader, 0, 0},
        {"empty", Bytes{}, Error::Empty, 0, 0},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, Error::UnknownFormat, 0, 0},
    };
    for (const Case& c : cases) {
        imaging::Header h;
        EXPECT_EQ(imaging::readHeader(c.bytes, h), c.error) << c.name;
        EXPECT_EQ(h.width, c.width) << c.name;
        EXPECT_EQ(h.height, c.height) << c.name;
    }
}

} // namespace
