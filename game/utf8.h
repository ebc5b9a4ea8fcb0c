#pragma once
// Character access to UTF-8 text. The card table's texts are compared and
// measured by characters, as they were written in the 8-bit code page, not by
// the bytes they take once decoded.

#include <string_view>

namespace game {

int characterCount(std::string_view text);

// The character at `index` (from 0), or the empty text past the end.
std::string_view characterAt(std::string_view text, int index);

// The first `count` characters, or the whole text when it is shorter.
std::string_view firstCharacters(std::string_view text, int count);

} // namespace game
