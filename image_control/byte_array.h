#pragma once
// A byte buffer as the loaders receive it: an array that may be unallocated,
// may have any lower bound, and may have more than one dimension. The loaders
// accept only an allocated one-dimensional array with at least one element;
// the other shapes exist so that callers can hand over whatever they hold and
// get the loader's refusal rather than undefined behaviour.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace imgctl {

class ByteArray {
  public:
    // An array that was never allocated.
    ByteArray() = default;

    // A one-dimensional array of `bytes`, its first element at `lowerBound`.
    explicit ByteArray(std::vector<std::uint8_t> bytes, std::int32_t lowerBound = 0);

    // A two-dimensional array of rows × columns elements, both bounds from 0.
    static ByteArray twoDimensional(std::int32_t rows, std::int32_t columns);

    bool isAllocated() const { return m_dimensions > 0; }
    int dimensions() const { return m_dimensions; }
    std::int32_t lowerBound() const { return m_lowerBound; }
    // The upper bound of the first dimension; lowerBound() - 1 when empty.
    std::int32_t upperBound() const;

    // The element at `index` of a one-dimensional array. Raises a
    // subscript-out-of-range error for an unallocated array, another number
    // of dimensions or an index outside the bounds.
    std::uint8_t& at(std::int32_t index);

    std::vector<std::uint8_t>& bytes() { return m_bytes; }
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

  private:
    std::vector<std::uint8_t> m_bytes;
    std::int32_t m_lowerBound = 0;
    std::int32_t m_firstExtent = 0;
    int m_dimensions = 0;
};

} // namespace imgctl
