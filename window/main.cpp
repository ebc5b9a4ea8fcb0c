// The game: its window on the screen and the game in it, until the player
// leaves. Without a screen to show the window on, the program says so on
// standard error and ends with a non-zero status.

#include "game/random_source.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/toolkit/app.h"
#include "window/form1.h"

#include <memory>

int main() {
    std::unique_ptr<sdl::SdlBackend> backend = sdl::SdlBackend::open(toolkit::App::Title);
    if (!backend) return 1;
    toolkit::App app(*backend, toolkit::EndMode::ExitProcess);
    game::RandomSource random(game::RandomSource::timeOfDaySeed());
    window::Form1 form(app, random, toolkit::App::Path());
    app.Run();
    return app.exitStatus();
}
