#pragma once
// A message box drawn by the program itself, for systems where SDL has no
// native one (an X server without core fonts, for one): a small window over
// the parent with the text and an OK button, modal until OK, Return, Escape,
// Space or its close button.

#include <SDL2/SDL.h>

#include <string_view>

namespace sdl {

// False when even this window cannot be shown.
bool showMessageWindow(SDL_Window* parent, std::string_view title, std::string_view text);

} // namespace sdl
