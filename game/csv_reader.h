#pragma once
// The reader of the game's ";"-separated data files (card.csv, output.csv).

#include "game/outcome.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Walks a table's rows or a row's fields by index, giving each as a value.
template <class Owner, class Value> class CsvIterator {
  public:
    using value_type = Value;
    using difference_type = std::ptrdiff_t;

    CsvIterator() = default;
    CsvIterator(const Owner* owner, std::size_t index) : m_owner(owner), m_index(index) {}

    Value operator*() const { return (*m_owner)[m_index]; }
    CsvIterator& operator++() {
        ++m_index;
        return *this;
    }
    CsvIterator operator++(int) {
        CsvIterator before = *this;
        ++m_index;
        return before;
    }
    bool operator==(const CsvIterator&) const = default;

  private:
    const Owner* m_owner = nullptr;
    std::size_t m_index = 0;
};

// One line of a file: its fields from 0, as UTF-8. The fields are views into
// the CsvRows the row came from and live as long as it does.
class CsvRow {
  public:
    using Iterator = CsvIterator<CsvRow, std::string_view>;

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    std::string_view operator[](std::size_t field) const {
        const std::size_t start = m_starts[field];
        const std::size_t end = field + 1 < m_count ? m_starts[field + 1] - 1 : m_end;
        return {m_text + start, end - start};
    }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, m_count}; }

  private:
    friend class CsvRows;
    CsvRow(const char* text, const std::uint32_t* starts, std::size_t count, std::size_t end)
        : m_text(text), m_starts(starts), m_count(count), m_end(end) {}

    const char* m_text;
    const std::uint32_t* m_starts; // where each field begins in the text
    std::size_t m_count;
    std::size_t m_end; // where the last field ends
};

// The rows of a text, element 0 being line 1: one row per line, CR LF or LF
// ending a line, each line split at every ";" with no quoting and no
// trimming; an empty line gives a row without fields. The text is held once,
// and each row and each field costs one offset into it, so a table takes a
// small multiple of its text's size whatever the text's shape.
class CsvRows {
  public:
    using Iterator = CsvIterator<CsvRows, CsvRow>;

    CsvRows() = default;
    explicit CsvRows(std::string text);

    std::size_t size() const { return m_rowFields.empty() ? 0 : m_rowFields.size() - 1; }
    bool empty() const { return size() == 0; }
    CsvRow operator[](std::size_t row) const;
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

  private:
    std::string m_text;
    std::vector<std::uint32_t> m_fieldStarts; // every field's first character in m_text
    std::vector<std::uint32_t> m_rowFields;   // each row's first field in m_fieldStarts, then their count
};

// Reads `folder`/`fileName` into rows (see CsvRows), decoded from
// Windows-1251. A missing file, or one without any line, gives no rows. A file
// that exists but cannot be read (a folder, no permission, a read error, an
// unreasonable size) is a failure naming the file.
Outcome<CsvRows> ReadCsv(const std::string& folder, const std::string& fileName);

} // namespace game
