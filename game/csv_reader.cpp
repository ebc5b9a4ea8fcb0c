#include "game/csv_reader.h"

#include "base/file_descriptor.h"
#include "game/code_page.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace game {
namespace {

// Far beyond any card table or record file; refusing more keeps a stray huge
// file from exhausting memory.
constexpr off_t kMaxFileSize = 64 * 1024 * 1024;
// Offsets into the decoded text are 32-bit; a byte decodes to at most three.
static_assert(3 * kMaxFileSize < (std::int64_t{1} << 32));

Failure unreadable(const std::string& fileName, const std::string& why) {
    return Failure{"Не удалось прочитать файл " + fileName + ": " + why + "."};
}

std::string errnoReason(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "нет прав на чтение";
    case EISDIR:
        return "это папка, а не файл";
    default:
        return "ошибка чтения (код " + std::to_string(error) + ")";
    }
}

// Whether any of the eight bytes at `at` is a ";" or a line feed.
bool holdsSeparatorOrLineFeed(const char* at) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    // (x - 0x01...01) & ~x has a high bit set exactly when a byte of x is zero.
    const auto anyZero = [](std::uint64_t x) { return ((x - kOnes) & ~x & kHighBits) != 0; };
    return anyZero(word ^ (kOnes * ';')) || anyZero(word ^ (kOnes * '\n'));
}

// Calls row() where each line begins and field(offset) where each of its
// fields begins, in the order of the text.
template <class Row, class Field> void walkLines(std::string_view text, Row row, Field field) {
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        row();
        const bool emptyLine = text[i] == '\n' || (text[i] == '\r' && i + 1 < size && text[i + 1] == '\n');
        if (!emptyLine) field(i);
        while (i < size) {
            const char c = text[i++];
            if (c == '\n') break;
            if (c == ';') {
                field(i);
                continue;
            }
            while (i + 8 <= size && !holdsSeparatorOrLineFeed(text.data() + i))
                i += 8;
        }
    }
}

} // namespace

CsvRows::CsvRows(std::string text) : m_text(std::move(text)) {
    // Counted first, so that both tables are allocated once at their final
    // size: a growing vector briefly holds its old and its new copy.
    std::size_t rows = 0;
    std::size_t fields = 0;
    walkLines(
        m_text, [&] { ++rows; }, [&](std::size_t) { ++fields; });
    if (rows == 0) return;
    m_rowFields.reserve(rows + 1);
    m_fieldStarts.reserve(fields);
    walkLines(
        m_text, [&] { m_rowFields.push_back(static_cast<std::uint32_t>(m_fieldStarts.size())); },
        [&](std::size_t start) { m_fieldStarts.push_back(static_cast<std::uint32_t>(start)); });
    m_rowFields.push_back(static_cast<std::uint32_t>(m_fieldStarts.size()));
}

CsvRow CsvRows::operator[](std::size_t row) const {
    const std::size_t first = m_rowFields[row];
    const std::size_t count = m_rowFields[row + 1] - first;
    const std::uint32_t* starts = m_fieldStarts.data() + first;
    if (count == 0) return CsvRow(m_text.data(), starts, 0, 0);
    // The last field runs to the line's end: its line feed, less a carriage
    // return before it, or the end of the text.
    const std::size_t last = starts[count - 1];
    const std::size_t lineFeed = m_text.find('\n', last);
    std::size_t end = lineFeed == std::string::npos ? m_text.size() : lineFeed;
    if (lineFeed != std::string::npos && end > last && m_text[end - 1] == '\r') --end;
    return CsvRow(m_text.data(), starts, count, end);
}

Outcome<CsvRows> ReadCsv(const std::string& folder, const std::string& fileName) {
    const std::string path = folder + "/" + fileName;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return CsvRows{};
        return unreadable(fileName, errnoReason(errno));
    }
    if (S_ISDIR(info.st_mode)) return unreadable(fileName, errnoReason(EISDIR));

    // Non-blocking, so that a pipe or device in the file's place cannot hang
    // the open; it is refused right after.
    base::FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) return unreadable(fileName, errnoReason(errno));
    if (fstat(file.get(), &info) != 0) return unreadable(fileName, errnoReason(errno));
    if (S_ISDIR(info.st_mode)) return unreadable(fileName, errnoReason(EISDIR));
    if (!S_ISREG(info.st_mode)) return unreadable(fileName, "это не обычный файл");
    if (info.st_size > kMaxFileSize) return unreadable(fileName, "файл слишком велик");

    std::optional<std::string> text;
    {
        // The file's bytes are let go once decoded, before the rows are split.
        std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
        std::size_t got = 0;
        while (got < bytes.size()) {
            ssize_t n = read(file.get(), bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return unreadable(fileName, errnoReason(errno));
            if (n == 0) break; // the file shrank while we read it
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);
        text = decodeWindows1251(bytes);
    }
    if (!text) return unreadable(fileName, "система не умеет читать кодировку Windows-1251");
    return CsvRows(std::move(*text));
}

} // namespace game
