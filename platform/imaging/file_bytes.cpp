/*
 * Opens the path without blocking and checks through fstat that it is a regular file no larger
 * than kMaxEncodedBytes. The buffer is sized from the reported size and filled until that many
 * bytes are read or the file ends. System errors become imaging::Error through fromErrno, and
 * base::FileDescriptor holds the descriptor across every return.
 */
#include "platform/imaging/file_bytes.h"

#include "base/file_descriptor.h"
#include "platform/imaging/limits.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace imaging {
namespace {

// Failures to look up the name count as NotFound; any errno not listed becomes ReadFailed.
Error fromErrno(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
        return Error::NotFound;
    case EACCES:
    case EPERM:
        return Error::AccessDenied;
    case EISDIR:
        return Error::IsDirectory;
    case ENOMEM:
        return Error::OutOfMemory;
    default:
        return Error::ReadFailed;
    }
}

} // namespace

Error readFile(std::string_view path, std::vector<std::uint8_t>& out) {
    out.clear();
    // An embedded null would cut the name short and open a different file, so such a path is
    // treated as not found.
    if (path.empty() || path.find('\0') != std::string_view::npos) return Error::NotFound;
    std::string name;
    try {
        name.assign(path); // open() takes the name with its terminating null
    } catch (const std::bad_alloc&) {
        return Error::OutOfMemory;
    }
    // Non-blocking, so that a named pipe is refused instead of waiting for a writer.
    base::FileDescriptor fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return fromErrno(errno);

    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return fromErrno(errno);
    if (S_ISDIR(info.st_mode)) return Error::IsDirectory;
    // Devices, sockets and FIFOs are refused here, before anything is read.
    if (!S_ISREG(info.st_mode)) return Error::AccessDenied;
    if (static_cast<std::uint64_t>(info.st_size) > kMaxEncodedBytes) return Error::TooLarge;

    try {
        out.resize(static_cast<std::size_t>(info.st_size));
    } catch (const std::bad_alloc&) {
        return Error::OutOfMemory;
    }
    std::size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::read(fd.get(), out.data() + done, out.size() - done);
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Error::ReadFailed;
        if (n == 0) break; // the file shrank while it was read: decode what is there
        done += static_cast<std::size_t>(n);
    }
    // Trims to what was read; bytes added after fstat are left unread.
    out.resize(done);
    return Error::None;
}

} // namespace imaging
