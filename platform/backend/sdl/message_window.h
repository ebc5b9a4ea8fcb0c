#pragma once
// The program's message box, drawn with the toolkit's own fonts (SDL's
// native X11 box draws with the server's core fonts, whose Cyrillic depends
// on the font packages installed, and has no way to end on a signal): a small
// window over the parent with the text and an OK button, modal until OK,
// Return, Escape, Space or its close button, or until a signal (SIGINT,
// SIGTERM, or `interrupted` turning true) or the loss of the window or the
// display ends it as an answer would.

#include <SDL2/SDL.h>

#include <string_view>

namespace sdl {

// False when even this window cannot be shown.
bool showMessageWindow(SDL_Window* parent, std::string_view title, std::string_view text,
                       bool (*interrupted)() = nullptr);

} // namespace sdl
