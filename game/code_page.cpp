#include "game/code_page.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <memory>

namespace game {
namespace {

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The UTF-8 form of every byte of the code page.
struct ByteTable {
    std::array<std::array<char, 4>, 256> utf8{};
    std::array<std::uint8_t, 256> length{};
    bool keepsAscii = true; // bytes below 0x80 stand for themselves
};

constexpr std::uint64_t kHighBits = 0x8080808080808080;

// Whether the eight bytes at `at` are all below 0x80.
bool asciiWord(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return (word & kHighBits) == 0;
}

// The code page maps each byte on its own, so converting the 256 bytes one at
// a time through iconv gives the whole conversion; a file is then decoded in
// one pass into a buffer of exactly its decoded size.
std::optional<ByteTable> learnByteTable() {
    iconv_t opened = iconv_open("UTF-8", "CP1251");
    if (opened == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::unique_ptr<void, IconvCloser> cd(opened);

    ByteTable table;
    for (std::size_t b = 0; b < table.utf8.size(); ++b) {
        char byte = static_cast<char>(b);
        char* in = &byte;
        std::size_t inLeft = 1;
        char* dst = table.utf8[b].data();
        std::size_t outLeft = table.utf8[b].size();
        if (iconv(opened, &in, &inLeft, &dst, &outLeft) == static_cast<std::size_t>(-1)) {
            if (errno != EILSEQ) return std::nullopt;
            std::copy(kReplacement.begin(), kReplacement.end(), table.utf8[b].begin());
            table.length[b] = kReplacement.size();
        } else {
            table.length[b] = static_cast<std::uint8_t>(table.utf8[b].size() - outLeft);
        }
        if (b < 0x80 && (table.length[b] != 1 || table.utf8[b][0] != byte)) table.keepsAscii = false;
    }
    return table;
}

} // namespace

std::optional<std::string> decodeWindows1251(std::string_view bytes) {
    static const std::optional<ByteTable> table = learnByteTable();
    if (!table) return std::nullopt;

    // Runs of ASCII, which the code page keeps as they are, are taken eight
    // bytes at a time.
    const bool fast = table->keepsAscii;
    const std::size_t count = bytes.size();
    std::size_t size = 0;
    for (std::size_t i = 0; i < count;) {
        if (fast && i + 8 <= count && asciiWord(bytes.data() + i)) {
            size += 8;
            i += 8;
        } else {
            size += table->length[static_cast<unsigned char>(bytes[i++])];
        }
    }
    // A character is stored as four bytes and the end moved by its length,
    // which needs room for three bytes beyond the last character.
    std::string out(size + 3, '\0');
    char* dst = out.data();
    for (std::size_t i = 0; i < count;) {
        if (fast && i + 8 <= count && asciiWord(bytes.data() + i)) {
            std::memcpy(dst, bytes.data() + i, 8);
            dst += 8;
            i += 8;
        } else {
            const unsigned char b = static_cast<unsigned char>(bytes[i++]);
            std::memcpy(dst, table->utf8[b].data(), 4);
            dst += table->length[b];
        }
    }
    out.resize(size);
    return out;
}

std::optional<std::string> encodeWindows1251(std::string_view utf8) {
    iconv_t opened = iconv_open("CP1251", "UTF-8");
    if (opened == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::unique_ptr<void, IconvCloser> cd(opened);

    // Every character takes one byte, and at least one byte of UTF-8.
    std::string out(utf8.size(), '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* dst = out.data();
    std::size_t outLeft = out.size();
    if (iconv(opened, &in, &inLeft, &dst, &outLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace game
