/*
 * Defines the SdlFree overloads for cursors, streams, surfaces and windows, each handing the
 * pointer to SDL's matching release call.
 */
#include "platform/common/sdl_ptr.h"

#include <SDL2/SDL.h>

namespace platform {

void SdlFree::operator()(SDL_Cursor* cursor) const noexcept {
    SDL_FreeCursor(cursor);
}

void SdlFree::operator()(SDL_RWops* stream) const noexcept {
    SDL_RWclose(stream);
}

void SdlFree::operator()(SDL_Surface* surface) const noexcept {
    SDL_FreeSurface(surface);
}

void SdlFree::operator()(SDL_Window* window) const noexcept {
    SDL_DestroyWindow(window);
}

} // namespace platform
