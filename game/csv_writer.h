#pragma once
// Appending a line to one of the game's data files (output.csv).

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace game {

// Appends `line` and CR LF to `folder`/`fileName` in Windows-1251, creating
// the file (mode 0644) when it does not exist. The whole line goes out in one
// write on a file opened for appending, under an exclusive lock, and is on
// the disk before the result is true, so the file never holds a torn line and
// two programs appending at once both land whole. When the file ends in a
// line without its line end (written by something else), the new line starts
// on a line of its own. Any failure (folder not writable, disk full, a short
// write, a text the code page cannot hold) leaves the file as it was and
// gives false. Shows nothing itself.
bool AppendCsv(const std::string& folder, const std::string& fileName, std::string_view line);

// The same with `writeCall` in place of write(2); tests use it to make the
// write fail or come up short.
using WriteCall = ssize_t (*)(int fd, const void* data, std::size_t size);
bool AppendCsv(const std::string& folder, const std::string& fileName, std::string_view line,
               WriteCall writeCall);

} // namespace game
