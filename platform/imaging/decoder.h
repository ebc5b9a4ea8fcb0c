#pragma once
// One decoder for every picture the layer reads: the format is taken from the
// content, the header's size is checked before anything is allocated, and the
// frames are then available as straight ARGB images.

#include "platform/imaging/error.h"
#include "platform/imaging/format.h"
#include "platform/imaging/gif_frames.h"
#include "platform/imaging/image.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace imaging {

class Decoder {
  public:
    // Decodes the encoded bytes; they are not needed afterwards.
    static Error open(std::span<const std::uint8_t> bytes, std::unique_ptr<Decoder>& out);
    // Reads and decodes the file at a UTF-8 path.
    static Error openFile(std::string_view path, std::unique_ptr<Decoder>& out);

    Format format() const { return m_format; }
    std::uint32_t width() const;
    std::uint32_t height() const;
    // 1 for single-image formats; every frame of a GIF.
    std::uint32_t frameCount() const;

    // The frame as shown on the picture's canvas; Corrupt for an index past the last.
    Error frame(std::uint32_t index, Image& out) const;

  private:
    Format m_format = Format::Unknown;
    Image m_single;
    std::unique_ptr<GifFrames> m_gif;
};

} // namespace imaging
