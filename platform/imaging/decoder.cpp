/*
 * open checks the header before allocating, refuses encoded data beyond kMaxEncodedBytes, then
 * either parses every GIF frame into m_gif or decodes the single picture into m_single. The size
 * accessors and frame() consult m_gif when it is set and m_single otherwise, so only open and
 * openFile decide which of the two a decoder uses.
 */
#include "platform/imaging/decoder.h"

#include "platform/imaging/file_bytes.h"
#include "platform/imaging/limits.h"
#include "platform/imaging/raster_decode.h"

#include <new>
#include <vector>

namespace imaging {

Error Decoder::open(std::span<const std::uint8_t> bytes, std::unique_ptr<Decoder>& out) {
    Header header;
    if (Error e = readHeader(bytes, header); e != Error::None) return e;
    // The header is read first, so empty or unrecognised data reports its own error rather than
    // TooLarge.
    if (bytes.size() > kMaxEncodedBytes) return Error::TooLarge;
    try {
        auto decoder = std::make_unique<Decoder>();
        decoder->m_format = header.format;
        Error e = header.format == Format::Gif ? GifFrames::parse(bytes, decoder->m_gif)
                                               : decodeRaster(bytes, header, decoder->m_single);
        if (e != Error::None) return e;
        // out changes only on success; any failure leaves it as it was.
        out = std::move(decoder);
    } catch (const std::bad_alloc&) {
        return Error::OutOfMemory;
    }
    return Error::None;
}

Error Decoder::openFile(std::string_view path, std::unique_ptr<Decoder>& out) {
    std::vector<std::uint8_t> bytes;
    if (Error e = readFile(path, bytes); e != Error::None) return e;
    return open(bytes, out);
}

std::uint32_t Decoder::width() const {
    return m_gif ? m_gif->width() : m_single.width;
}
std::uint32_t Decoder::height() const {
    return m_gif ? m_gif->height() : m_single.height;
}
std::uint32_t Decoder::frameCount() const {
    return m_gif ? m_gif->frameCount() : 1;
}

Error Decoder::frame(std::uint32_t index, Image& out) const {
    if (m_gif) return m_gif->compose(index, out);
    // A single-image format has exactly one frame, index 0.
    if (index != 0) return Error::Corrupt;
    try {
        // Each call copies the whole stored image, which can run out of memory.
        out = m_single;
    } catch (const std::bad_alloc&) {
        return Error::OutOfMemory;
    }
    return Error::None;
}

} // namespace imaging
