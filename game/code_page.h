#pragma once
// The 8-bit code page of the game's data files is Windows-1251.

#include <optional>
#include <string>
#include <string_view>

namespace game {

// Decodes Windows-1251 text to UTF-8; nothing when the system cannot convert
// from that code page at all. The one byte the code page leaves undefined
// (0x98) becomes U+FFFD, so that a stray byte shows up as a mark instead of
// making the whole file unreadable.
std::optional<std::string> decodeWindows1251(std::string_view bytes);

// Encodes UTF-8 text in Windows-1251; nothing when the text holds a
// character the code page lacks (or is no valid UTF-8), since writing a
// substitute would change the text.
std::optional<std::string> encodeWindows1251(std::string_view utf8);

} // namespace game
