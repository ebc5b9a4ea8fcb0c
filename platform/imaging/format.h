#pragma once
// Recognising a picture's format from its first bytes and reading the size its
// header declares, before any decoder is run.

#include "platform/imaging/error.h"

#include <cstdint>
#include <span>

namespace imaging {

enum class Format { Unknown, Png, Jpeg, Bmp, Gif };

Format sniff(std::span<const std::uint8_t> bytes);

struct Header {
    Format format = Format::Unknown;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Fills `out` from the header. Error::Empty for no bytes, UnknownFormat for an
// unrecognised start, BadHeader for a header that is cut short or declares a
// zero size, TooLarge for a size beyond kMaxPixels, Corrupt for a JPEG of far
// more scans than any real picture has.
Error readHeader(std::span<const std::uint8_t> bytes, Header& out);

} // namespace imaging
