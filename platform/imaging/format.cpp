/*
 * sniff matches fixed signatures. readHeader then runs the matching parser for the declared width
 * and height, rejects a zero size, checks sizeAllowed and, for JPEG, counts start-of-scan markers.
 * out is reset first and filled only when every check passes.
 */
#include "platform/imaging/format.h"

#include "platform/imaging/limits.h"

#include <cstdlib>
#include <cstring>

namespace imaging {
namespace {

// The byte readers index without checks; each caller first makes sure the bytes read lie inside
// the span.
std::uint32_t be16(std::span<const std::uint8_t> b, std::size_t at) {
    return (b[at] << 8) | b[at + 1];
}
std::uint32_t le16(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}
std::uint32_t be32(std::span<const std::uint8_t> b, std::size_t at) {
    // The first byte is widened before the shift by 24, so the promoted int cannot overflow into
    // its sign bit.
    return (std::uint32_t{b[at]} << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

bool startsWith(std::span<const std::uint8_t> b, std::initializer_list<std::uint8_t> magic) {
    if (b.size() < magic.size()) return false;
    std::size_t i = 0;
    for (std::uint8_t m : magic)
        if (b[i++] != m) return false;
    return true;
}

Error pngHeader(std::span<const std::uint8_t> b, Header& out) {
    // The signature, then the IHDR chunk: length, type, width, height, five bytes, CRC.
    if (b.size() < 33 || be32(b, 8) != 13 || !startsWith(b.subspan(12), {'I', 'H', 'D', 'R'}))
        return Error::BadHeader;
    // Width and height follow the 8-byte signature and the chunk's 4-byte length and 4-byte type.
    out.width = be32(b, 16);
    out.height = be32(b, 20);
    return Error::None;
}

Error jpegHeader(std::span<const std::uint8_t> b, Header& out) {
    // Walk the marker segments up to the first start-of-frame, which holds the size.
    std::size_t pos = 2;
    while (pos + 4 <= b.size()) {
        if (b[pos] != 0xFF) return Error::BadHeader;
        std::uint8_t marker = b[pos + 1];
        // Fill bytes of 0xFF may come before a marker.
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        // TEM and the restart markers have no length field.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        // End of image or start of scan before any frame header means the size was never given.
        if (marker == 0xD9 || marker == 0xDA) return Error::BadHeader;
        // The length counts its own two bytes but not the marker's, hence pos += 2 + length.
        std::uint32_t length = be16(b, pos + 2);
        if (length < 2) return Error::BadHeader;
        bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Length (2 bytes), precision (1), height (2), width (2): height at pos + 5, width at
            // pos + 7, nine bytes in all.
            if (pos + 9 > b.size() || length < 7) return Error::BadHeader;
            out.height = be16(b, pos + 5);
            out.width = be16(b, pos + 7);
            return Error::None;
        }
        pos += 2 + length;
    }
    return Error::BadHeader;
}

Error bmpHeader(std::span<const std::uint8_t> b, Header& out) {
    if (b.size() < 26) return Error::BadHeader;
    std::uint32_t infoSize = le32(b, 14);
    // The 12-byte core header stores 16-bit sizes.
    if (infoSize == 12) {
        out.width = le16(b, 18);
        out.height = le16(b, 20);
        return Error::None;
    }
    if (infoSize < 16) return Error::BadHeader;
    auto width = static_cast<std::int32_t>(le32(b, 18));
    auto height = static_cast<std::int32_t>(le32(b, 22));
    // INT32_MIN is refused because std::abs of it overflows.
    if (width <= 0 || height == INT32_MIN) return Error::BadHeader;
    out.width = static_cast<std::uint32_t>(width);
    out.height = static_cast<std::uint32_t>(std::abs(height)); // negative: rows stored top first
    return Error::None;
}

// libjpeg runs every scan of a progressive picture over the whole image, so
// a file of a few bytes a scan can keep it busy for hours. Real pictures have
// a dozen scans. Entropy-coded data never holds the marker's two bytes.
constexpr std::size_t kMaxJpegScans = 500;

bool tooManyScans(std::span<const std::uint8_t> b) {
    std::size_t scans = 0;
    const std::uint8_t* p = b.data();
    const std::uint8_t* end = b.data() + b.size();
    while (end - p >= 2) {
        // Searches one byte short of the end, so p[1] is always readable.
        p = static_cast<const std::uint8_t*>(std::memchr(p, 0xFF, static_cast<std::size_t>(end - p - 1)));
        if (!p) break;
        if (p[1] == 0xDA && ++scans > kMaxJpegScans) return true;
        ++p;
    }
    return false;
}

Error gifHeader(std::span<const std::uint8_t> b, Header& out) {
    // The 6-byte signature, then the screen width and height in little-endian order, in 13 bytes.
    if (b.size() < 13) return Error::BadHeader;
    out.width = le16(b, 6);
    out.height = le16(b, 8);
    return Error::None;
}

} // namespace

Format sniff(std::span<const std::uint8_t> b) {
    if (startsWith(b, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return Format::Png;
    if (startsWith(b, {0xFF, 0xD8, 0xFF})) return Format::Jpeg;
    if (startsWith(b, {'G', 'I', 'F', '8', '7', 'a'}) || startsWith(b, {'G', 'I', 'F', '8', '9', 'a'}))
        return Format::Gif;
    if (startsWith(b, {'B', 'M'})) return Format::Bmp;
    return Format::Unknown;
}

Error readHeader(std::span<const std::uint8_t> bytes, Header& out) {
    out = Header{};
    if (bytes.empty()) return Error::Empty;
    Header h;
    h.format = sniff(bytes);
    Error e = Error::UnknownFormat;
    switch (h.format) {
    case Format::Png:
        e = pngHeader(bytes, h);
        break;
    case Format::Jpeg:
        e = jpegHeader(bytes, h);
        break;
    case Format::Bmp:
        e = bmpHeader(bytes, h);
        break;
    case Format::Gif:
        e = gifHeader(bytes, h);
        break;
    case Format::Unknown:
        break;
    }
    if (e != Error::None) return e;
    // A zero size from any format is refused here.
    if (h.width == 0 || h.height == 0) return Error::BadHeader;
    if (!sizeAllowed(h.width, h.height)) return Error::TooLarge;
    // The scan count runs only once the size is known to be allowed.
    if (h.format == Format::Jpeg && tooManyScans(bytes)) return Error::Corrupt;
    out = h;
    return Error::None;
}

} // namespace imaging
