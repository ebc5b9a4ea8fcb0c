/*
 * Implements the window test rig's out-of-line helpers: writing PNG pictures into the rig's
 * temporary program folder, opening the window over that folder, running the start-up layout
 * steps, and gathering every control by walking containers recursively.
 */
#include "tests/window/window_fixture.h"

#include "platform/toolkit/frame.h"

#include <filesystem>

namespace window::test {

void WindowRig::writePicture(const std::string& name, const testpictures::Pixels& pixels) const {
    std::filesystem::path path = std::filesystem::path(folder.path()) / name;
    // Creates any missing subfolders first, so that a name such as "art/x.png" can be written into
    // a folder that does not exist yet.
    std::filesystem::create_directories(path.parent_path());
    std::vector<std::uint8_t> bytes = testpictures::encodePng(pixels);
    folder.write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

namespace {

// Walks depth-first: the lightweight layer, then the windowed layer, and each control is followed
// at once by everything inside it when it is itself a container.
void collect(const toolkit::Container& container, std::vector<toolkit::Control*>& out) {
    for (const auto* layer : {&container.lightweightControls(), &container.windowedControls()})
        for (toolkit::Control* c : *layer) {
            out.push_back(c);
            if (auto* inner = dynamic_cast<const toolkit::Container*>(c)) collect(*inner, out);
        }
}

} // namespace

std::vector<toolkit::Control*> allControls(Form1& window) {
    std::vector<toolkit::Control*> out;
    collect(window.form(), out);
    return out;
}

testpictures::Pixels solid(int w, int h, std::uint32_t argb) {
    return testpictures::make(w, h, [argb](int, int) { return argb; });
}

Form1& WindowRig::open() {
    form = std::make_unique<Form1>(app, random, folder.path());
    return *form;
}

// Needs open() to have run first, since each step goes through `form`.
void WindowRig::layOut() {
    form->loadDeckAndBackdrop();
    form->createArrays();
    form->layOutLog();
    form->fitBackdrop();
}

} // namespace window::test
