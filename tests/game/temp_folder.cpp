/*
 * Gives a test a private folder under the system temp directory and helpers to fill it. The
 * constructor creates a uniquely named folder, write and writeRepeated put files into it by name,
 * and the destructor deletes the folder with everything in it. toWindows1251 converts UTF-8 test
 * text to the single-byte encoding through iconv and throws on any text it cannot convert.
 */
#include "temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <stdexcept>

namespace game::test {

std::string toWindows1251(std::string_view utf8) {
    iconv_t cd = iconv_open("CP1251", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no Windows-1251 converter");
    // Windows-1251 uses one byte per character and UTF-8 uses at least one, so an output as long
    // as the input is always enough; the unused tail is cut off at the end.
    std::string out(utf8.size(), '\0');
    // iconv takes a non-const input pointer, hence the const_cast; it only reads through it.
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* dst = out.data();
    std::size_t outLeft = out.size();
    // Any conversion failure returns -1. The descriptor is closed before the check, so it is
    // released on both paths.
    std::size_t done = iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1)) throw std::runtime_error("text not in Windows-1251");
    // outLeft is the part iconv did not fill; twelve UTF-8 bytes of six Cyrillic letters leave 6
    // of 12, so the result keeps 6 bytes.
    out.resize(out.size() - outLeft);
    return out;
}

TempFolder::TempFolder() {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern must live in a writable
    // string, which then holds the final path.
    std::string pattern = (std::filesystem::temp_directory_path() / "grendax-game-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Owner rights are added back to the folder itself first, in case a test took them away, so
    // that remove_all can enter it; the error codes keep the destructor from throwing.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

void TempFolder::write(const std::string& name, std::string_view bytes) const {
    // Binary mode writes the bytes unchanged, and an existing file of that name is truncated.
    std::ofstream out(m_path + "/" + name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TempFolder::writeRepeated(const std::string& name, std::string_view unit, std::size_t size) const {
    std::string piece;
    // Builds one piece of at least 1 MiB from whole copies of unit; a 3-byte unit gives 1048578
    // bytes.
    while (piece.size() < (1u << 20))
        piece += unit;
    std::ofstream out(m_path + "/" + name, std::ios::binary);
    // Writes whole pieces while they fit and a shortened piece last, so exactly `size` bytes reach
    // the file; size 5 with unit "ab" writes "ababa".
    for (std::size_t written = 0; written < size; written += piece.size())
        out.write(piece.data(), static_cast<std::streamsize>(std::min(piece.size(), size - written)));
}

} // namespace game::test
