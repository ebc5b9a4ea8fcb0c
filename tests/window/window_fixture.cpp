#include "tests/window/window_fixture.h"

#include <filesystem>

namespace window::test {

void WindowTest::writePicture(const std::string& name, const testpictures::Pixels& pixels) const {
    std::filesystem::path path = std::filesystem::path(folder.path()) / name;
    std::filesystem::create_directories(path.parent_path());
    std::vector<std::uint8_t> bytes = testpictures::encodePng(pixels);
    folder.write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

testpictures::Pixels WindowTest::solid(int w, int h, std::uint32_t argb) {
    return testpictures::make(w, h, [argb](int, int) { return argb; });
}

Form1& WindowTest::open() {
    form = std::make_unique<Form1>(app, random, folder.path());
    return *form;
}

void WindowTest::layOut() {
    form->loadDeckAndBackdrop();
    form->createArrays();
    form->layOutLog();
    form->fitBackdrop();
}

} // namespace window::test
