#include "game/csv_reader.h"

#include "game/code_page.h"
#include "game/file_descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace game {
namespace {

// Far beyond any card table or record file; refusing more keeps a stray huge
// file from exhausting memory.
constexpr off_t kMaxFileSize = 64 * 1024 * 1024;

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

CsvRow splitFields(std::string_view line) {
    CsvRow fields;
    if (line.empty()) return fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t separator = line.find(';', start);
        fields.emplace_back(line.substr(start, separator - start));
        if (separator == std::string_view::npos) break;
        start = separator + 1;
    }
    return fields;
}

CsvRows splitLines(std::string_view text) {
    CsvRows rows;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lineEnd = text.find('\n', start);
        std::size_t next = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
        std::string_view line = text.substr(start, std::min(lineEnd, text.size()) - start);
        if (lineEnd != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        rows.push_back(splitFields(line));
        start = next;
    }
    return rows;
}

} // namespace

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
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) return unreadable(fileName, errnoReason(errno));
    if (fstat(file.get(), &info) != 0) return unreadable(fileName, errnoReason(errno));
    if (S_ISDIR(info.st_mode)) return unreadable(fileName, errnoReason(EISDIR));
    if (!S_ISREG(info.st_mode)) return unreadable(fileName, "это не обычный файл");
    if (info.st_size > kMaxFileSize) return unreadable(fileName, "файл слишком велик");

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

    std::optional<std::string> text = decodeWindows1251(bytes);
    if (!text) return unreadable(fileName, "система не умеет читать кодировку Windows-1251");
    return splitLines(*text);
}

} // namespace game
