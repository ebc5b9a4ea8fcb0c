#pragma once
// Owning pointer for SDL surfaces, for the few places that decode, render or
// write pictures through SDL (the decoder's typed loaders, the text renderer,
// the headless backend's screenshots).

#include <SDL2/SDL.h>

#include <memory>

namespace platform {

struct SdlSurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceFree>;

} // namespace platform
