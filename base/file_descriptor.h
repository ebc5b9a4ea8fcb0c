#pragma once
// The owner of an open file descriptor: it closes the descriptor once, when
// it goes out of scope, unless the descriptor was moved on or released.
// Nothing here allocates or throws, so a descriptor is owned from the moment
// open() gives it, even where memory has run out.

#include <unistd.h>

namespace base {

class FileDescriptor {
  public:
    FileDescriptor() noexcept = default;
    // Takes `fd` over; a negative number (a failed open) owns nothing.
    explicit FileDescriptor(int fd) noexcept : m_fd(fd) {}
    ~FileDescriptor() { reset(); }

    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    // The descriptor, or -1 for none.
    int get() const noexcept { return m_fd; }

    // Gives the descriptor up without closing it; the caller owns it now.
    int release() noexcept {
        int fd = m_fd;
        m_fd = -1;
        return fd;
    }

    // Closes the descriptor held, if any, and takes `fd` over.
    void reset(int fd = -1) noexcept {
        if (m_fd >= 0 && m_fd != fd) ::close(m_fd);
        m_fd = fd;
    }

    // Closes now and tells whether the system took the file back cleanly
    // (a write error can show only here); false when nothing was held.
    bool closeNow() noexcept {
        int fd = release();
        return fd >= 0 && ::close(fd) == 0;
    }

  private:
    int m_fd = -1;
};

} // namespace base
