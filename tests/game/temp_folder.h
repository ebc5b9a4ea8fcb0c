#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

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

  private:
    std::string m_path;
};

} // namespace game::test
