/*
 * Reads a stream from its current position to its end into a byte vector, refusing sizes above
 * kMaxEncodedBytes before allocating.
 */
#include "platform/imaging/stream_bytes.h"

#include "platform/imaging/limits.h"
#include "platform/ole/stream.h"

#include <new>

namespace imaging {

Error readRestOfStream(ole::Stream& stream, std::vector<std::uint8_t>& out) {
    out.clear();
    std::uint64_t size = 0, position = 0;
    if (FAILED(stream.stat(&size)) || FAILED(stream.seek(0, ole::SeekOrigin::Current, &position)))
        return Error::ReadFailed;
    // A position at or past the end gives zero bytes instead of a wrapped size.
    std::uint64_t left = position < size ? size - position : 0;
    if (left > kMaxEncodedBytes) return Error::TooLarge;
    try {
        out.resize(static_cast<std::size_t>(left));
    } catch (const std::bad_alloc&) {
        return Error::OutOfMemory;
    }
    std::uint32_t read = 0;
    if (FAILED(stream.read(out.data(), static_cast<std::uint32_t>(left), &read))) return Error::ReadFailed;
    // The vector shrinks to what the read delivered, which may be fewer bytes than requested.
    out.resize(read);
    return Error::None;
}

} // namespace imaging
