#include "platform/backend/sdl/message_window.h"

#include "platform/backend/sdl/x11_watch_p.h"
#include "platform/common/pixman_ptr.h"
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
// The box waits for input in slices of this many milliseconds: a hang-up
// only sets the backend's flag, which does not end a wait inside SDL.
constexpr int kWaitSliceMs = 100;

void draw(SDL_Window* window, const toolkit::TextBlock& text, const toolkit::TextBlock& ok,
          const SDL_Rect& button) {
    // An exposure taken after the box was lost has nothing to draw on.
    if (detail::boxLost()) return;
    SDL_Surface* s = nullptr;
    if (!detail::xcall([&] { s = SDL_GetWindowSurface(window); }) || !s ||
        (s->format->format != SDL_PIXELFORMAT_RGB888 && s->format->format != SDL_PIXELFORMAT_ARGB8888))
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
    detail::xcall([&] { SDL_UpdateWindowSurface(window); });
}

} // namespace

bool showMessageWindow(SDL_Window* parent, std::string_view title, std::string_view caption,
                       const BoxOwner& owner, bool (*interrupted)()) {
    toolkit::Font font{"Inter", 9.75f, false};
    toolkit::TextBlock text(font, caption, kMaxTextWidth);
    toolkit::TextBlock ok(font, "OK", kButtonW);
    int textW = 0;
    for (std::size_t i = 0; i < text.lineCount(); ++i)
        textW = std::max(textW, text.lineWidth(i));
    int w = std::max(textW, 2 * kButtonW) + 2 * kMargin;
    int h = text.height() + kButtonH + 3 * kMargin;
    // Centred on the parent's client area: the window manager is asked to
    // put the box's own client area there, its frame around it.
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
    // Made hidden and shown by the watch (x11_watch_p.h), which also tells
    // the window manager what the box is: as the main window's modal dialog
    // the window manager stacks it over the window and gives it the keyboard.
    SDL_Window* box = nullptr;
    detail::xcall([&] {
        box = SDL_CreateWindow(titleText.c_str(), x, y, w, h,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
    });
    if (!box) return false;
    detail::watchBox(box);
    // On X11 the box is made the parent's dialog before it is mapped, for
    // the window manager to map it as one. A Wayland window has no toplevel
    // to be a dialog until it is shown; should the compositor still not take
    // it, the box asks again as it waits.
    bool onX11 = detail::watchedDisplay() != nullptr;
    if (parent && onX11) detail::xcall([&] { SDL_SetWindowModalFor(box, parent); });
    detail::showBox(box);
    bool dialog = !parent || onX11 || SDL_SetWindowModalFor(box, parent) == 0;
    SDL_Rect button{(w - kButtonW) / 2, h - kMargin - kButtonH, kButtonW, kButtonH};
    draw(box, text, ok, button);

    Uint32 boxId = SDL_GetWindowID(box);
    Uint32 parentId = parent ? SDL_GetWindowID(parent) : 0;
    // The parent's close request (its close button, the window manager) waits
    // for the box, and brings it back should it be hidden; so does the
    // parent shown, activated or clicked. A signal ends the box as an answer
    // would, its close request following; so does the loss of the box, the
    // parent or the display.
    std::vector<SDL_Event> deferred;
    bool open = true;
    while (open && !detail::boxLost() && !(interrupted && interrupted())) {
        if (!dialog) dialog = SDL_SetWindowModalFor(box, parent) == 0;
        SDL_Event e;
        int got = 0;
        if (!detail::xcall([&] { got = SDL_WaitEventTimeout(&e, kWaitSliceMs); })) break;
        detail::followBox();
        if (!got) continue;
        switch (e.type) {
        case SDL_KEYDOWN:
            if (e.key.windowID == boxId &&
                (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER ||
                 e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_SPACE))
                open = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.windowID == parentId) detail::bringBackBox(box, detail::BringBack::Clicked);
            break;
        case SDL_MOUSEBUTTONUP: {
            SDL_Point p{e.button.x, e.button.y};
            if (e.button.windowID == boxId && e.button.button == SDL_BUTTON_LEFT &&
                SDL_PointInRect(&p, &button))
                open = false;
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.windowID == boxId) {
                if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                    open = false;
                else if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
                    draw(box, text, ok, button);
            } else if (e.window.windowID == parentId) {
                switch (e.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                    owner.exposed();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    owner.resized();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    deferred.push_back(e);
                    detail::bringBackBox(box, detail::BringBack::CloseAsked);
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    detail::bringBackBox(box, detail::BringBack::Shown);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    detail::bringBackBox(box, detail::BringBack::Focused);
                    break;
                case SDL_WINDOWEVENT_TAKE_FOCUS:
                    detail::bringBackBox(box, detail::BringBack::OfferedFocus);
                    break;
                default:
                    break;
                }
            }
            break;
        case SDL_QUIT:
            deferred.push_back(e);
            open = false;
            break;
        default:
            break;
        }
    }
    detail::endBox(box);
    // Handed back to the window's loop. Pushing one may wake a wait of SDL's
    // over the display: once it is lost they are dropped, and its close
    // request is the one the loss hands on.
    for (SDL_Event& e : deferred)
        if (!detail::xcall([&] { SDL_PushEvent(&e); })) break;
    return true;
}

} // namespace sdl
