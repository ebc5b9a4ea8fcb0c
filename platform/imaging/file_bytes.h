#pragma once
// Reading a whole picture file into memory.

#include "platform/imaging/error.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace imaging {

// Reads the file at the UTF-8 path `path`. NotFound, AccessDenied, IsDirectory,
// TooLarge (beyond kMaxEncodedBytes), OutOfMemory or ReadFailed on failure.
Error readFile(std::string_view path, std::vector<std::uint8_t>& out);

} // namespace imaging
