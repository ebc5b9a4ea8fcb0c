#pragma once
// An open file descriptor, closed when it goes out of scope.

#include <unistd.h>

namespace game {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    // Closes now and tells whether the system took the file back cleanly
    // (a write error can show only here).
    bool closeNow() {
        int fd = m_fd;
        m_fd = -1;
        return fd >= 0 && close(fd) == 0;
    }

  private:
    int m_fd;
};

} // namespace game
