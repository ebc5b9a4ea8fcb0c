#pragma once
// Read-only memory streams over a copy of a byte buffer, as the picture
// decoders consume them. A stream is shared by its holders (a decoded image
// keeps reading its stream while it lives), so it lives in a std::shared_ptr.

#include "platform/common/hresult.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ole {

enum class SeekOrigin { Begin = 0, Current = 1, End = 2 };

// Seeking before the start of the stream.
constexpr HRESULT STG_E_INVALIDFUNCTION = static_cast<HRESULT>(0x80030001u);

class Stream {
  public:
    explicit Stream(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    // Reads up to `count` bytes at the position and moves past them; `*read`
    // (may be null) gets the number read. S_OK when all were read, S_FALSE when
    // fewer (the end was reached).
    HRESULT read(void* buffer, std::uint32_t count, std::uint32_t* read);
    // Moves the position; beyond the end is allowed (reads then give nothing),
    // before the start is STG_E_INVALIDFUNCTION. `*position` (may be null) gets
    // the new position.
    HRESULT seek(std::int64_t offset, SeekOrigin origin, std::uint64_t* position);
    // The size in bytes.
    HRESULT stat(std::uint64_t* size) const;

  private:
    std::vector<std::uint8_t> m_bytes;
    std::uint64_t m_position = 0;
};

// The bytes from the stream's position to its end, as the picture decoders
// take their input; the position moves to the end. S_OK; E_OUTOFMEMORY when
// more than `limit` bytes are left or the copy cannot be made; the read's
// failure otherwise.
HRESULT readRest(Stream& stream, std::vector<std::uint8_t>& out, std::uint64_t limit);

// A new stream over a copy of `size` bytes at `data` (null only with size 0);
// null when the copy cannot be made. The export by ordinal 12 of the shell's
// light-weight utilities.
std::shared_ptr<Stream> SHCreateMemStream(const std::uint8_t* data, std::uint32_t size);

} // namespace ole
