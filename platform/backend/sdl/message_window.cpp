#include "platform/backend/sdl/message_window.h"

#include "platform/common/pixman_ptr.h"
#include "platform/common/sdl_ptr.h"
#include "platform/toolkit/color.h"
#include "platform/toolkit/painter.h"
#include "platform/toolkit/text.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace sdl {
namespace {

constexpr int kMargin = 20;
constexpr int kButtonW = 75;
constexpr int kButtonH = 23;
constexpr int kMaxTextWidth = 480;

void draw(SDL_Window* window, const toolkit::TextBlock& text, const toolkit::TextBlock& ok,
          const SDL_Rect& button) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s || (s->format->format != SDL_PIXELFORMAT_RGB888 && s->format->format != SDL_PIXELFORMAT_ARGB8888))
        return;
    platform::PixmanImagePtr target(pixman_image_create_bits(
        PIXMAN_x8r8g8b8, s->w, s->h, static_cast<std::uint32_t*>(s->pixels), s->pitch));
    using namespace toolkit;
    fillRect(target.get(), {0, 0, s->w, s->h}, toArgb(syscolor::ButtonFace));
    text.draw(target.get(), kMargin, kMargin, s->w - 2 * kMargin, TextAlign::Left,
              toArgb(syscolor::ButtonText));
    Rect b{button.x, button.y, button.w, button.h};
    outlineRect(target.get(), b, 1, toArgb(syscolor::DarkShadow3D));
    ok.draw(target.get(), b.x, b.y + (b.h - ok.height()) / 2, b.w, TextAlign::Center,
            toArgb(syscolor::ButtonText));
    SDL_UpdateWindowSurface(window);
}

} // namespace

bool showMessageWindow(SDL_Window* parent, std::string_view title, std::string_view caption) {
    toolkit::Font font{"Inter", 9.75f, false};
    toolkit::TextBlock text(font, caption, kMaxTextWidth);
    toolkit::TextBlock ok(font, "OK", kButtonW);
    int textW = 0;
    for (std::size_t i = 0; i < text.lineCount(); ++i)
        textW = std::max(textW, text.lineWidth(i));
    int w = std::max(textW, 2 * kButtonW) + 2 * kMargin;
    int h = text.height() + kButtonH + 3 * kMargin;
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    if (parent) {
        int px = 0, py = 0, pw = 0, ph = 0;
        SDL_GetWindowPosition(parent, &px, &py);
        SDL_GetWindowSize(parent, &pw, &ph);
        x = px + (pw - w) / 2;
        y = py + (ph - h) / 2;
    }
    std::string titleText(title);
    platform::SdlWindowPtr box(
        SDL_CreateWindow(titleText.c_str(), x, y, w, h, SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR));
    if (!box) return false;
    if (parent) SDL_SetWindowModalFor(box.get(), parent);
    SDL_RaiseWindow(box.get());
    SDL_Rect button{(w - kButtonW) / 2, h - kMargin - kButtonH, kButtonW, kButtonH};
    draw(box.get(), text, ok, button);

    Uint32 boxId = SDL_GetWindowID(box.get());
    std::vector<SDL_Event> deferred; // the parent's close request waits for the box
    bool open = true;
    while (open) {
        SDL_Event e;
        if (!SDL_WaitEvent(&e)) break;
        switch (e.type) {
        case SDL_KEYDOWN:
            if (e.key.windowID == boxId &&
                (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER ||
                 e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_SPACE))
                open = false;
            break;
        case SDL_MOUSEBUTTONUP: {
            SDL_Point p{e.button.x, e.button.y};
            if (e.button.windowID == boxId && e.button.button == SDL_BUTTON_LEFT &&
                SDL_PointInRect(&p, &button))
                open = false;
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.windowID == boxId && e.window.event == SDL_WINDOWEVENT_CLOSE)
                open = false;
            else if (e.window.windowID == boxId && e.window.event == SDL_WINDOWEVENT_EXPOSED)
                draw(box.get(), text, ok, button);
            else if (e.window.windowID != boxId &&
                     (e.window.event == SDL_WINDOWEVENT_CLOSE || e.window.event == SDL_WINDOWEVENT_EXPOSED))
                deferred.push_back(e);
            break;
        case SDL_QUIT:
            deferred.push_back(e);
            break;
        default:
            break;
        }
    }
    box.reset();
    for (SDL_Event& e : deferred)
        SDL_PushEvent(&e);
    return true;
}

} // namespace sdl
