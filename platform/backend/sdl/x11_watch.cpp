#include "platform/backend/sdl/x11_watch_p.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

namespace sdl::detail {
namespace {

// The innermost xcall under way: where a lost connection jumps to.
struct Guard {
    std::jmp_buf jump;
    Guard* outer;
};

Display* g_display = nullptr;
::Window g_main = 0;
::Window g_box = 0;
bool g_mainLost = false;
// Every box found lost, for good: requests SDL made about one before it was
// found lost fail one by one, each error saying the same, and none of them
// may reach Xlib's default handler. A player destroys a few boxes at most;
// past the room kept here the oldest is forgotten.
constexpr std::size_t kLostBoxRoom = 16;
std::array<::Window, kLostBoxRoom> g_lostBoxes{};
std::size_t g_lostBoxCount = 0;
bool g_displayLost = false;
bool g_mainLossTaken = false;
Guard* g_guard = nullptr;
XErrorHandler g_previousError = nullptr;
SDL_EventFilter g_previousFilter = nullptr;
void* g_previousFilterData = nullptr;

bool isLostBox(XID resource) {
    const auto kept =
        g_lostBoxes.begin() + static_cast<std::ptrdiff_t>(std::min(g_lostBoxCount, kLostBoxRoom));
    return resource != 0 && std::find(g_lostBoxes.begin(), kept, resource) != kept;
}

// Marks `resource` lost when it is a watched window or a box lost before;
// false for any other resource.
bool markLost(XID resource) {
    if (resource == 0) return false;
    if (resource == g_main) {
        g_mainLost = true;
        return true;
    }
    if (isLostBox(resource)) return true;
    if (resource != g_box) return false;
    g_lostBoxes[g_lostBoxCount++ % kLostBoxRoom] = resource;
    return true;
}

// An error about a watched window ends that window, nothing else: once it is
// destroyed every request naming it fails, and each failure says the same
// (so do those about a box lost before). It may come on either of SDL's
// connections (the second one sends the wake-ups of its waits). Other errors
// go on to the handler installed before (SDL's, which restores the screen's
// video mode and hands on to Xlib's default: the message and the exit).
int onError(Display* display, XErrorEvent* error) {
    if (markLost(error->resourceid)) return 0;
    return g_previousError ? g_previousError(display, error) : 0;
}

[[noreturn]] void connectionLost() {
    g_displayLost = true;
    if (g_guard) std::longjmp(g_guard->jump, 1);
    // Lost in a call outside any guard: there is no way back to the program
    // that would not talk to X again.
    std::fputs("GRENDAX: the connection to the display was lost\n", stderr);
    std::_Exit(1);
}

int onIOError(Display*) {
    connectionLost();
}

#ifdef GRENDAX_HAVE_IO_ERROR_EXIT
// Xlib calls it after the I/O error handler returns; ours never does, but a
// handler installed later by someone else might.
void onIOErrorExit(Display*, void*) {
    connectionLost();
}
#endif

// SDL hands on every X event as SDL_SYSWMEVENT once asked to; this filter
// reads the DestroyNotify of a watched window and drops them all, so they
// never fill the queue.
int SDLCALL onEvent(void*, SDL_Event* event) {
    if (event->type == SDL_SYSWMEVENT) {
        const SDL_SysWMmsg* msg = event->syswm.msg;
        if (msg && msg->subsystem == SDL_SYSWM_X11 && msg->msg.x11.event.type == DestroyNotify)
            markLost(msg->msg.x11.event.xdestroywindow.window);
        return 0;
    }
    return g_previousFilter ? g_previousFilter(g_previousFilterData, event) : 1;
}

// The X window of an SDL window; 0 when it is not an X11 one.
::Window x11Window(SDL_Window* window, Display** display) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    if (display) *display = info.info.x11.display;
    return info.info.x11.window;
}

} // namespace

void watchX11(SDL_Window* main) {
    Display* display = nullptr;
    ::Window window = x11Window(main, &display);
    if (window == 0 || g_display) return;
    g_display = display;
    g_main = window;
    g_previousError = XSetErrorHandler(onError);
    XSetIOErrorHandler(onIOError);
#ifdef GRENDAX_HAVE_IO_ERROR_EXIT
    XSetIOErrorExitHandler(display, onIOErrorExit, nullptr);
#endif
    SDL_GetEventFilter(&g_previousFilter, &g_previousFilterData);
    SDL_SetEventFilter(onEvent, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void watchBox(SDL_Window* box) {
    g_box = x11Window(box, nullptr);
}

void forgetBox() {
    g_box = 0;
}

void* watchedDisplay() {
    return g_display;
}

bool displayLost() {
    return g_displayLost;
}

bool mainWindowLost() {
    return g_mainLost || g_displayLost;
}

bool boxGone() {
    return g_displayLost || isLostBox(g_box);
}

bool boxLost() {
    return boxGone() || mainWindowLost();
}

bool anyWindowLost() {
    return mainWindowLost() || g_lostBoxCount > 0;
}

bool takeMainWindowLoss() {
    if (!mainWindowLost() || g_mainLossTaken) return false;
    g_mainLossTaken = true;
    return true;
}

bool runGuarded(void (*call)(void*), void* context) noexcept {
    if (g_displayLost) return false;
    Guard guard;
    guard.outer = g_guard;
    g_guard = &guard;
    if (setjmp(guard.jump) != 0) {
        g_guard = guard.outer;
        return false;
    }
    call(context);
    g_guard = guard.outer;
    return true;
}

} // namespace sdl::detail
