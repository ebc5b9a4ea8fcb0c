#pragma once
// Owning pointers for what the program takes from SDL, SDL_ttf and SDL_image:
// windows, cursors, surfaces, memory streams and fonts. One deleter frees each
// kind with the function SDL gives for it.
//
// The header names SDL's types without including SDL, so that a header of the
// toolkit or the SDL backend can hold these pointers and still bring no SDL
// header to the window; the deleter's functions are compiled, with SDL, into
// `platform_sdl_free`, which every library that frees SDL objects links.

#include <memory>

struct SDL_Cursor;
struct SDL_RWops;
struct SDL_Surface;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;

namespace platform {

struct SdlFree {
    void operator()(SDL_Cursor* cursor) const noexcept;
    void operator()(SDL_RWops* stream) const noexcept;
    void operator()(SDL_Surface* surface) const noexcept;
    void operator()(SDL_Window* window) const noexcept;
    void operator()(TTF_Font* font) const noexcept;
};

using SdlCursorPtr = std::unique_ptr<SDL_Cursor, SdlFree>;
using SdlRwPtr = std::unique_ptr<SDL_RWops, SdlFree>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlFree>;
using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlFree>;
using TtfFontPtr = std::unique_ptr<TTF_Font, SdlFree>;

} // namespace platform
