/*
 * Counts and cuts UTF-8 text by characters, where a character is a lead byte together with the
 * continuation bytes that follow it.
 */
#include "game/utf8.h"

namespace game {
namespace {

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte offset at which character `index` starts, or the text's size.
std::size_t characterOffset(std::string_view text, int index) {
    std::size_t i = 0;
    // Each step passes one lead byte and its continuation bytes; stopping at the text's end makes
    // an index past the end give the size.
    for (int seen = 0; i < text.size() && seen < index; ++seen) {
        ++i;
        while (i < text.size() && isContinuation(text[i]))
            ++i;
    }
    return i;
}

} // namespace

int characterCount(std::string_view text) {
    int count = 0;
    for (char c : text)
        if (!isContinuation(c)) ++count;
    return count;
}

std::string_view characterAt(std::string_view text, int index) {
    if (index < 0) return {};
    std::size_t start = characterOffset(text, index);
    return text.substr(start, characterOffset(text.substr(start), 1));
}

std::string_view firstCharacters(std::string_view text, int count) {
    return text.substr(0, characterOffset(text, count < 0 ? 0 : count));
}

} // namespace game
