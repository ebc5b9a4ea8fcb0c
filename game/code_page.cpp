#include "game/code_page.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <memory>

namespace game {
namespace {

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr std::size_t kMaxBytesPerChar = 3; // every Windows-1251 character, and U+FFFD

} // namespace

std::optional<std::string> decodeWindows1251(std::string_view bytes) {
    iconv_t opened = iconv_open("UTF-8", "CP1251");
    if (opened == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::unique_ptr<void, IconvCloser> cd(opened);

    std::string out(bytes.size() * kMaxBytesPerChar, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* dst = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(opened, &in, &inLeft, &dst, &outLeft) != static_cast<std::size_t>(-1)) break;
        if (errno != EILSEQ) return std::nullopt;
        ++in;
        --inLeft;
        dst = std::copy(kReplacement.begin(), kReplacement.end(), dst);
        outLeft -= kReplacement.size();
    }
    out.resize(static_cast<std::size_t>(dst - out.data()));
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
