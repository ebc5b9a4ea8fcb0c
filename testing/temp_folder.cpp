/*
 * Creates a uniquely named folder under the system temporary directory for one test and writes
 * files into it, removing the whole tree when the object is destroyed. It also turns UTF-8 text
 * into Windows-1251 bytes, throwing when the text has no such form.
 */
#include "testing/temp_folder.h"

#include "game/code_page.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace game::test {

std::string toWindows1251(std::string_view utf8) {
    std::optional<std::string> bytes = encodeWindows1251(utf8);
    // An empty optional means the text cannot be encoded, so a test fails loudly instead of
    // writing wrong bytes.
    if (!bytes) throw std::runtime_error("text not in Windows-1251");
    return *bytes;
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "grendax-game-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, which is why the pattern is a mutable string.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Owner rights are added first so that remove_all can still enter a folder a test made
    // unreadable; errors are ignored because a destructor must not throw.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

void TempFolder::write(const std::string& name, std::string_view bytes) const {
    std::ofstream out(m_path + "/" + name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TempFolder::writeRepeated(const std::string& name, std::string_view unit, std::size_t size) const {
    std::string piece;
    while (piece.size() < (1u << 20))
        piece += unit;
    std::ofstream out(m_path + "/" + name, std::ios::binary);
    // Full pieces are written until the last one, which is cut to the remainder; e.g. 1.5 MiB
    // writes one piece of about 1 MiB and then the rest.
    for (std::size_t written = 0; written < size; written += piece.size())
        out.write(piece.data(), static_cast<std::streamsize>(std::min(piece.size(), size - written)));
}

} // namespace game::test
