// A small program for the end-to-end test of the SDL backend: a window with
// a button; a click on it shows a message box, and closing the box ends the
// program with status 0. It prints "ready <width> <height>" (the logical
// size) once the first frame is on the screen, and "clicked" after the box.

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/toolkit/app.h"
#include "platform/toolkit/command_button.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/label.h"
#include "platform/toolkit/timer.h"

#include <cstdio>

int main() {
    auto backend = sdl::SdlBackend::open("GRENDAX");
    if (!backend) return 2;
    toolkit::App app(*backend);
    toolkit::Form form(app);
    // The game's layout: a smaller screen shows it scaled down.
    form.setDesignSize(1912, 1049);
    form.Caption("GRENDAX");
    form.BackColor(0x404040);

    toolkit::Label& title = form.add<toolkit::Label>("LogTitle");
    title.Move(400, 250, 300, 30);
    title.BackStyle(toolkit::vbTransparent);
    title.ForeColor(0xE0E0E0);
    title.Font({"Inter Medium", 12, false});
    title.Caption("Лог событий");

    toolkit::CommandButton& button = form.add<toolkit::CommandButton>("Command1");
    button.Move(400, 300, 200, 100);
    button.BackColor(0x27E8FF);
    button.Font({"Inter SemiBold", 20.25f, true});
    button.Caption("Ход");
    bool clicked = false;
    button.onClick = [&](std::int16_t) {
        app.MsgBox("Ход сделан");
        clicked = true;
        std::printf("clicked\n");
        std::fflush(stdout);
        app.End();
    };

    toolkit::Timer& ready = form.addTimer("ready");
    ready.Interval(50);
    ready.onTimer = [&] {
        ready.Enabled(false);
        std::printf("ready %d %d\n", backend->width(), backend->height());
        std::fflush(stdout);
    };

    app.Run();
    return clicked ? 0 : 1;
}
