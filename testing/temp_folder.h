#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include <cstddef>
#include <string>
#include <string_view>

namespace game::test {

// UTF-8 text as the game's data files hold it, in Windows-1251.
std::string toWindows1251(std::string_view utf8);

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }

    // Writes `bytes` to the file `name` inside the folder, exactly as given.
    void write(const std::string& name, std::string_view bytes) const;

    // Writes `size` bytes of `unit` repeated (the last one cut short), a piece
    // at a time, so that a large file needs no copy of it in memory.
    void writeRepeated(const std::string& name, std::string_view unit, std::size_t size) const;

  private:
    std::string m_path;
};

} // namespace game::test
