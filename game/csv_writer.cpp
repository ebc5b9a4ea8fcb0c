#include "game/csv_writer.h"

#include "base/file_descriptor.h"
#include "game/code_page.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace game {
namespace {

// Whether the file at `path`, `size` bytes long, ends inside a line. A file
// that cannot be read is taken to end cleanly: the check only improves on
// what the append does anyway.
bool endsInsideLine(const std::string& path, off_t size) {
    if (size <= 0) return false;
    base::FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    char last = '\n';
    if (file.get() < 0 || pread(file.get(), &last, 1, size - 1) != 1) return false;
    return last != '\n';
}

ssize_t systemWrite(int fd, const void* data, std::size_t size) {
    return write(fd, data, size);
}

} // namespace

bool AppendCsv(const std::string& folder, const std::string& fileName, std::string_view line) {
    return AppendCsv(folder, fileName, line, systemWrite);
}

bool AppendCsv(const std::string& folder, const std::string& fileName, std::string_view line,
               WriteCall writeCall) {
    std::optional<std::string> encoded = encodeWindows1251(line);
    if (!encoded) return false;
    const std::string path = folder + "/" + fileName;

    // Non-blocking only so that a pipe in the file's place cannot hang the
    // open; a regular file ignores it, and anything else is refused.
    base::FileDescriptor file(
        open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644));
    if (file.get() < 0) return false;
    struct stat info {};
    if (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;

    // Another run appending at the same moment waits here, so that the
    // length taken below is the one a failed write is cut back to. Where
    // the file system has no locks the append still lands whole.
    while (flock(file.get(), LOCK_EX) != 0 && errno == EINTR) {
    }
    if (fstat(file.get(), &info) != 0) return false;
    const off_t before = info.st_size;

    std::string bytes = endsInsideLine(path, before) ? "\r\n" : "";
    bytes += *encoded;
    bytes += "\r\n";
    ssize_t written = 0;
    do {
        written = writeCall(file.get(), bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    bool ok = written == static_cast<ssize_t>(bytes.size()) && fsync(file.get()) == 0;
    if (!ok) {
        // Whatever part of the line reached the file is taken back.
        if (written != 0 && ftruncate(file.get(), before) == 0) fsync(file.get());
        return false;
    }
    return file.closeNow();
}

} // namespace game
