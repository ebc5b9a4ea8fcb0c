#pragma once
// A game window on a headless screen, made over a program folder of its own
// in which each test puts the pictures it needs.

#include "game/random_source.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/toolkit/app.h"
#include "testing/temp_folder.h"
#include "testing/test_pictures.h"
#include "window/form1.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace window::test {

struct WindowRig {
    explicit WindowRig(int width = 1920, int height = 1049,
                       toolkit::EndMode endMode = toolkit::EndMode::StopEvents)
        : backend(width, height), app(backend, endMode) {}

    // Writes a PNG of `pixels` to `name` (a path inside the program folder).
    void writePicture(const std::string& name, const testpictures::Pixels& pixels) const;

    // The window over the program folder; nothing of the game set up yet.
    Form1& open();
    // The start-up's window operations in their order, without the game.
    void layOut();

    headless::HeadlessBackend backend;
    toolkit::App app;
    game::RandomSource random{7};
    game::test::TempFolder folder;
    std::unique_ptr<Form1> form;
};

// Every control on the window and in its frames, back to front.
std::vector<toolkit::Control*> allControls(Form1& window);

// A w x h picture of one straight ARGB colour.
testpictures::Pixels solid(int w, int h, std::uint32_t argb);

class WindowTest : public testing::Test, protected WindowRig {
  protected:
    using WindowRig::WindowRig;
};

} // namespace window::test
