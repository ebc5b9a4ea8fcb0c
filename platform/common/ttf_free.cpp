// Apart from the SDL deleters, so that only a program that opens fonts pulls
// in SDL_ttf's close.

#include "platform/common/sdl_ptr.h"

#include <SDL2/SDL_ttf.h>

namespace platform {

void SdlFree::operator()(TTF_Font* font) const noexcept {
    TTF_CloseFont(font);
}

} // namespace platform
