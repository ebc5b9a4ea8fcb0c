/*
 * Holds the bytes in one flat vector with a lower bound, a first extent and a dimension count, a
 * count of 0 marking the unallocated default; at() is the checked one-dimensional access.
 */
#include "image_control/byte_array.h"

#include "image_control/checked_math.h"
#include "image_control/control_error.h"

namespace imgctl {

ByteArray::ByteArray(std::vector<std::uint8_t> bytes, std::int32_t lowerBound)
    : m_bytes(std::move(bytes)), m_lowerBound(lowerBound), m_dimensions(1) {
    if (m_bytes.size() > static_cast<std::size_t>(INT32_MAX)) raiseOverflow();
    m_firstExtent = static_cast<std::int32_t>(m_bytes.size());
    // The upper bound must fit as well.
    std::int64_t upper = static_cast<std::int64_t>(lowerBound) + m_firstExtent - 1;
    // For example, 10 bytes from lower bound INT32_MAX would put the upper bound past the 32-bit
    // range.
    if (upper < INT32_MIN || upper > INT32_MAX) raiseOverflow();
}

ByteArray ByteArray::twoDimensional(std::int32_t rows, std::int32_t columns) {
    ByteArray a;
    a.m_bytes.assign(static_cast<std::size_t>(checkedMul(rows, columns)), 0);
    a.m_firstExtent = rows;
    a.m_dimensions = 2;
    return a;
}

std::int32_t ByteArray::upperBound() const {
    return m_lowerBound + (m_firstExtent - 1);
}

std::uint8_t& ByteArray::at(std::int32_t index) {
    // A two-dimensional array is refused here even for an index inside its first extent.
    if (m_dimensions != 1 || index < m_lowerBound || index > upperBound()) raiseSubscriptOutOfRange();
    return m_bytes[static_cast<std::size_t>(index - m_lowerBound)];
}

} // namespace imgctl
