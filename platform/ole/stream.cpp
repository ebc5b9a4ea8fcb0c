/*
 * Implements the in-memory stream. read copies bytes from the buffer at a position that may lie
 * past the end, seek moves that position relative to the start, the current position or the size,
 * and stat reports the size. readRest combines stat, a zero seek and one read to take everything
 * left. SHCreateMemStream copies the caller's bytes into a new shared stream.
 */
#include "platform/ole/stream.h"

#include "platform/common/fault.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace ole {

HRESULT Stream::read(void* buffer, std::uint32_t count, std::uint32_t* read) {
    if (read) *read = 0;
    if (!buffer && count) return E_POINTER;
    if (fault::refuses("ole.Stream.read")) return E_FAIL;
    // A position at or past the end leaves 0 bytes. For example, size 10, position 7 and count 5
    // give n = 3 and S_FALSE.
    std::uint64_t left = m_position < m_bytes.size() ? m_bytes.size() - m_position : 0;
    auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, left));
    if (n) std::memcpy(buffer, m_bytes.data() + m_position, n);
    m_position += n;
    if (read) *read = n;
    return n == count ? S_OK : S_FALSE;
}

HRESULT Stream::seek(std::int64_t offset, SeekOrigin origin, std::uint64_t* position) {
    std::int64_t base = 0;
    switch (origin) {
    case SeekOrigin::Begin:
        break;
    case SeekOrigin::Current:
        base = static_cast<std::int64_t>(m_position);
        break;
    case SeekOrigin::End:
        base = static_cast<std::int64_t>(m_bytes.size());
        break;
    default:
        return STG_E_INVALIDFUNCTION;
    }
    // Positions stay far below the overflow range: the stream holds at most
    // 4 GiB and a single step is checked before it is added.
    if ((offset < 0 && -(offset + 1) >= base) || (offset > 0 && offset > INT64_MAX - base))
        return STG_E_INVALIDFUNCTION;
    // Only reached when base + offset lies in 0..INT64_MAX. For example, from position 2 an offset
    // of -2 gives 0, while -3 was refused because -(-3 + 1) = 2 >= 2.
    m_position = static_cast<std::uint64_t>(base + offset);
    if (position) *position = m_position;
    return S_OK;
}

HRESULT Stream::stat(std::uint64_t* size) const {
    if (!size) return E_POINTER;
    *size = m_bytes.size();
    return S_OK;
}

HRESULT readRest(Stream& stream, std::vector<std::uint8_t>& out, std::uint64_t limit) {
    out.clear();
    std::uint64_t size = 0, position = 0;
    if (HRESULT hr = stream.stat(&size); FAILED(hr)) return hr;
    // A zero seek from Current only reports the position.
    if (HRESULT hr = stream.seek(0, SeekOrigin::Current, &position); FAILED(hr)) return hr;
    std::uint64_t left = position < size ? size - position : 0;
    if (left > limit) return E_OUTOFMEMORY;
    try {
        out.resize(static_cast<std::size_t>(left));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    std::uint32_t read = 0;
    if (HRESULT hr = stream.read(out.data(), static_cast<std::uint32_t>(left), &read); FAILED(hr)) {
        out.clear();
        return hr;
    }
    // Trims out to what was read, which falls short of left only when the read returned S_FALSE.
    out.resize(read);
    return S_OK;
}

std::shared_ptr<Stream> SHCreateMemStream(const std::uint8_t* data, std::uint32_t size) {
    if ((!data && size) || fault::refuses("ole.SHCreateMemStream")) return nullptr;
    try {
        return std::make_shared<Stream>(std::vector<std::uint8_t>(data, data + size));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace ole
