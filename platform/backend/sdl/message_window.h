#pragma once
// The program's message box, drawn with the toolkit's own fonts (SDL's
// native X11 box draws with the server's core fonts, whose Cyrillic depends
// on the font packages installed, and has no way to end on a signal): a small
// window centred over the parent with the text and an OK button, modal
// until OK, Return, Escape, Space or its close button, or until a signal
// (SIGINT, SIGTERM, or `interrupted` turning true) or the loss of the window
// or the display ends it as an answer would. The window manager is told it
// is the parent's modal dialog. Minimised, it takes the parent down with it;
// hidden, it comes back whenever the parent is shown, activated, clicked or
// asked to close, and it takes the keyboard from the parent.

#include <SDL2/SDL.h>

#include <functional>
#include <string_view>

namespace sdl {

// What the parent still does while the box is up: it stays painted. Nothing
// else of it runs; its clicks and keys go nowhere, and its close request
// waits for the box.
struct BoxOwner {
    std::function<void()> exposed; // shows its frame again
    std::function<void()> resized; // its size changed: paints it all again at the new size
};

// False when even this window cannot be shown.
bool showMessageWindow(SDL_Window* parent, std::string_view title, std::string_view text,
                       const BoxOwner& owner, bool (*interrupted)() = nullptr);

} // namespace sdl
