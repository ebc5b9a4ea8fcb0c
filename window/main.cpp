// The game: its window on the screen and the game in it, until the player
// leaves. Without a screen to show the window on, or when memory runs out,
// the program says so on standard error and ends with a non-zero status.

#include "game/random_source.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/toolkit/app.h"
#include "window/form1.h"
#include "window/out_of_memory.h"

#include <memory>
#include <new>

int main() {
    std::unique_ptr<sdl::SdlBackend> backend = sdl::SdlBackend::open(toolkit::App::Title);
    if (!backend) return 1;
    toolkit::App app(*backend, toolkit::EndMode::ExitProcess);
    game::RandomSource random(game::RandomSource::timeOfDaySeed());
    // The event handlers catch their own; this is the window's making and
    // the toolkit's own work between events.
    try {
        window::Form1 form(app, random, toolkit::App::Path());
        app.Run();
    } catch (const std::bad_alloc&) {
        window::endOutOfMemory(app);
    }
    return app.exitStatus();
}
