// The whole start-up over a program folder made from arbitrary bytes: a
// card.csv and one picture of the folder, then the game window opened on a
// headless screen until its first redraw, or until the fatal-error box. The
// input is one byte that picks the picture's file, two bytes (little-endian)
// giving the card table's length, the card table, and the picture.
//
// Either the game starts in turn 1 with its invariants holding and no box,
// or the start-up shows exactly one box naming card.csv and ends with a
// non-zero status before any die exists; and once the window is gone, every
// object of the graphics layers it made is gone too.

#include "game/card_table.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/toolkit/app.h"
#include "testing/temp_folder.h"
#include "tests/fuzz/startup_input.h"
#include "tests/game/invariants.h"
#include "tests/platform/live_objects.h"
#include "window/form1.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

void require(bool holds) {
    if (!holds) __builtin_trap();
}

void startOnce(const game::test::TempFolder& folder) {
    headless::HeadlessBackend backend(1920, 1049);
    toolkit::App app(backend);
    game::RandomSource random(1);
    window::Form1 form(app, random, folder.path());
    form.form().show();

    if (app.Ended()) {
        require(backend.messageBoxes().size() == 1);
        require(backend.messageBoxes()[0].text.find(game::kCardFile) != std::string::npos);
        require(app.exitStatus() != 0);
        require(form.LB_Cub.UBound() == 0);
        return;
    }
    require(backend.messageBoxes().empty());
    const game::GameState& s = form.state();
    require(s.MoveCount == 1 && s.DeckPos == 4 && s.Lives == 10 && s.CubCount == 5);
    game::test::InvariantCheck invariants;
    require(invariants.check(s, game::test::Phase::player));
    // The first redraw, with a glide tick.
    app.DoEvents();
    require(!app.Ended());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzinput::StartupInput input = fuzzinput::splitStartupInput(data, size);
    game::test::TempFolder folder;
    std::filesystem::create_directories(folder.path() + "/card");
    std::filesystem::create_directories(folder.path() + "/art");
    folder.write(game::kCardFile, input.cards);
    if (!input.pictureFile.empty()) folder.write(input.pictureFile, input.picture);

    // What the first window leaves for the process (the graphics library
    // started once, caches) is there before the count is taken.
    static const platformtest::LiveObjects baseline = [&] {
        startOnce(folder);
        return platformtest::liveObjects();
    }();
    startOnce(folder);
    require(platformtest::liveObjects() == baseline);
    return 0;
}
