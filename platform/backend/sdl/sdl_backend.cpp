#include "platform/backend/sdl/sdl_backend.h"

#include "platform/backend/sdl/message_window.h"
#include "platform/backend/sdl/x11_watch_p.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace sdl {
namespace {

std::int16_t buttonBit(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 4;
    default:
        return 0;
    }
}

std::int16_t heldButtons(Uint32 state) {
    std::int16_t bits = 0;
    if (state & SDL_BUTTON_LMASK) bits |= 1;
    if (state & SDL_BUTTON_RMASK) bits |= 2;
    if (state & SDL_BUTTON_MMASK) bits |= 4;
    return bits;
}

std::int16_t shiftBits() {
    SDL_Keymod mod = SDL_GetModState();
    std::int16_t bits = 0;
    if (mod & KMOD_SHIFT) bits |= 1;
    if (mod & KMOD_CTRL) bits |= 2;
    if (mod & KMOD_ALT) bits |= 4;
    return bits;
}

// The window's size before the window manager maximises it, when the screen
// does not tell its usable area.
constexpr int kFallbackWidth = 1024;
constexpr int kFallbackHeight = 768;
// An environment variable's value; nullptr when it is not set or empty.
const char* environment(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// What SDL says of the failure just met, which some of its failures leave
// unsaid.
std::string sdlReason() {
    const char* error = SDL_GetError();
    return error != nullptr && *error != '\0' ? error : "SDL gave no reason";
}

// Unless a video driver was asked for, SDL may only try the displays the
// environment names: left to itself it would fall back to a driver that shows
// nothing (and try a Wayland socket that is not there, which prints noise).
// Empty when the environment names no display at all.
std::string displayDrivers() {
    std::string drivers;
    if (environment("DISPLAY")) drivers = "x11";
    if (environment("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

// SDL turns SIGINT and SIGTERM into a close request; a closed terminal
// (SIGHUP) asks the same, so that leaving that way records the game too. The
// handler only sets the flag; poll and wait hand it on as a close request.
volatile std::sig_atomic_t g_hangUp = 0;

extern "C" void onHangUp(int) {
    g_hangUp = 1;
}

// Unless the program was started to ignore it (nohup).
void catchHangUp() {
    struct sigaction previous {};
    if (sigaction(SIGHUP, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = onHangUp;
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, nullptr);
}

bool takeHangUp(toolkit::InputEvent& out) {
    if (!g_hangUp) return false;
    g_hangUp = 0;
    out = {toolkit::InputEvent::Kind::CloseRequest};
    return true;
}

bool hangUpPending() {
    return g_hangUp != 0;
}

// The window destroyed from outside or the display lost (x11_watch_p.h) asks,
// once, what any close asks.
bool takeLoss(toolkit::InputEvent& out) {
    if (!detail::takeMainWindowLoss()) return false;
    out = {toolkit::InputEvent::Kind::CloseRequest};
    return true;
}

} // namespace

LogicalSize logicalSizeFor(int windowW, int windowH, int designW, int designH) {
    if (designW <= 0 || designH <= 0) designW = designH = 1;
    if (windowW <= 0 || windowH <= 0) return {designW, designH, 1.0};
    if (windowW >= designW && windowH >= designH) return {windowW, windowH, 1.0};
    double scale = std::min(static_cast<double>(windowW) / designW, static_cast<double>(windowH) / designH);
    return {std::max(designW, static_cast<int>(std::ceil(windowW / scale - 1e-9))),
            std::max(designH, static_cast<int>(std::ceil(windowH / scale - 1e-9))), scale};
}

std::unique_ptr<SdlBackend> SdlBackend::open(std::string_view title) {
    // Without this a click that focuses the window would be lost.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window's close asks through its own event; SDL_QUIT then comes
    // only from a signal, which the message box tells from a close.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (!environment("SDL_VIDEODRIVER")) {
        std::string drivers = displayDrivers();
        if (drivers.empty()) {
            std::fprintf(stderr, "GRENDAX: no display to show the window on (neither DISPLAY nor "
                                 "WAYLAND_DISPLAY is set); start the game on a desktop (X11 or Wayland).\n");
            return nullptr;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        auto notSet = [](const char* value) { return value ? value : "not set"; };
        const char* drivers = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        std::fprintf(
            stderr,
            "GRENDAX: cannot open a window on the display (SDL's video drivers tried: %s; DISPLAY=%s, "
            "WAYLAND_DISPLAY=%s): SDL_Init failed: %s\n",
            drivers ? drivers : "SDL's own choice", notSet(environment("DISPLAY")),
            notSet(environment("WAYLAND_DISPLAY")), sdlReason().c_str());
        // A failed start may still have brought up parts of SDL (its D-Bus
        // connection among them).
        SDL_Quit();
        return nullptr;
    }
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "dummy" || driver == "offscreen") {
        std::fprintf(stderr,
                     "GRENDAX: SDL's '%s' video driver shows nothing on any screen; the game refuses to run "
                     "invisibly. Start it on a desktop (X11 or Wayland).\n",
                     driver.c_str());
        SDL_Quit();
        return nullptr;
    }
    // The plain framebuffer where the driver has one (see the header): X11's.
    // SDL's Wayland driver has none, and its window surface is then a
    // texture of a GPU renderer. A hint of normal priority, read when the
    // first window surface is made: the environment variable of the same
    // name still overrides it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, driver == "x11" ? "0" : "1");
    catchHangUp();
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    SDL_Rect usable{0, 0, kFallbackWidth, kFallbackHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, kFallbackWidth, kFallbackHeight};
    std::string caption(title);
    // On Wayland the window is maximised once it is shown. SDL takes the
    // sizes of the configure events that come while a window is still hidden
    // as wrong and keeps the size it was made with; where SDL draws the frame
    // itself (libdecor, under GNOME) that size would then be the content of
    // a maximised frame as large as the screen, and the frame's title bar
    // would push the board's bottom off the screen.
    bool wayland = driver == "wayland";
    backend->m_window.reset(SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                             usable.w, usable.h,
                                             SDL_WINDOW_RESIZABLE | (wayland ? 0 : SDL_WINDOW_MAXIMIZED)));
    if (backend->m_window && wayland) SDL_MaximizeWindow(backend->m_window.get());
    if (backend->m_window) {
        // The window manager maximises the window once it is shown; the form
        // must see its final size, so wait (briefly) for the first exposure.
        std::uint64_t until = SDL_GetTicks64() + 1000;
        SDL_Event e;
        while (SDL_GetTicks64() < until) {
            if (SDL_WaitEventTimeout(&e, 50) && e.type == SDL_WINDOWEVENT &&
                e.window.event == SDL_WINDOWEVENT_EXPOSED)
                break;
        }
        SDL_FlushEvent(SDL_WINDOWEVENT);
    }
    if (backend->m_window) detail::watchX11(backend->m_window.get());
    std::string failure;
    if (!backend->m_window)
        failure = "SDL_CreateWindow failed: " + sdlReason();
    else
        backend->attachSurface(&failure);
    if (!failure.empty()) {
        std::fprintf(stderr, "GRENDAX: cannot open a window on SDL's '%s' video driver: %s\n", driver.c_str(),
                     failure.c_str());
        backend.reset();
        SDL_Quit();
        return nullptr;
    }
    backend->m_arrow.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
    backend->m_crosshair.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR));
    return backend;
}

SdlBackend::~SdlBackend() {
    m_frame.reset();
    m_window32.reset();
    // SDL's window, its cursors and SDL itself are left to the end of the
    // process, which follows (the game leaves through _Exit and never comes
    // here). SDL_Quit would talk to a display that may be lost, and it puts
    // Xlib's default error handler back before it closes its connections: an
    // error still on its way about a window already gone (a box destroyed
    // from outside, or one SDL sent a wake-up to as the box was destroyed)
    // would then end the process with status 1.
    (void)m_crosshair.release();
    (void)m_arrow.release();
    (void)m_window.release();
}

bool SdlBackend::attachSurface(std::string* failure) {
    SDL_Surface* s = nullptr;
    SDL_ClearError();
    detail::xcall([&] { s = SDL_GetWindowSurface(m_window.get()); });
    if (s) m_logical = logicalSizeFor(s->w, s->h, m_designWidth, m_designHeight);
    bool xrgb =
        s && (s->format->format == SDL_PIXELFORMAT_RGB888 || s->format->format == SDL_PIXELFORMAT_ARGB8888);
    m_window32.reset(xrgb ? pixman_image_create_bits(PIXMAN_x8r8g8b8, s->w, s->h,
                                                     static_cast<std::uint32_t*>(s->pixels), s->pitch)
                          : nullptr);
    if (failure) {
        if (!s)
            *failure =
                "the window has no surface to draw on (SDL_GetWindowSurface failed: " + sdlReason() + ")";
        else if (!xrgb)
            *failure = std::string("the window's surface has pixels of ") +
                       SDL_GetPixelFormatName(s->format->format) + ", not of 32-bit RGB";
        else if (!m_window32)
            *failure = "no memory for the window's pixels";
    }
    if (!m_window32) {
        // The window surface could not be rebuilt (after a resize): keep
        // painting into a frame of our own, never into the window's old
        // pixels, and present nothing until a later resize succeeds.
        m_direct = false;
        m_frame.reset(
            pixman_image_create_bits(PIXMAN_x8r8g8b8, m_logical.width, m_logical.height, nullptr, 0));
        return false;
    }
    m_direct = m_logical.scale == 1.0;
    if (m_direct) {
        m_frame.reset(pixman_image_ref(m_window32.get()));
    } else {
        m_frame.reset(
            pixman_image_create_bits(PIXMAN_x8r8g8b8, m_logical.width, m_logical.height, nullptr, 0));
        // Scaling down: each window pixel samples the frame through a
        // bilinear filter.
        pixman_transform_t t;
        pixman_transform_init_scale(&t, pixman_double_to_fixed(1.0 / m_logical.scale),
                                    pixman_double_to_fixed(1.0 / m_logical.scale));
        pixman_image_set_transform(m_frame.get(), &t);
        pixman_image_set_filter(m_frame.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
        pixman_image_set_repeat(m_frame.get(), PIXMAN_REPEAT_PAD);
    }
    return m_frame != nullptr;
}

std::uint64_t SdlBackend::now() {
    return SDL_GetTicks64();
}

void SdlBackend::setDesignSize(int width, int height) {
    if (width == m_designWidth && height == m_designHeight) return;
    m_designWidth = width;
    m_designHeight = height;
    attachSurface();
}

void SdlBackend::setCaption(std::string_view caption) {
    std::string text(caption);
    detail::xcall([&] { SDL_SetWindowTitle(m_window.get(), text.c_str()); });
}

void SdlBackend::setPointer(std::int16_t mousePointer) {
    SDL_Cursor* c = mousePointer == 2 ? m_crosshair.get() : m_arrow.get();
    if (c) detail::xcall([&] { SDL_SetCursor(c); });
}

void SdlBackend::present(const toolkit::Region& damaged) {
    // Once the window is lost the close under way paints for nobody.
    if (!m_window32 || detail::mainWindowLost()) return;
    std::vector<SDL_Rect> rects;
    int ww = pixman_image_get_width(m_window32.get());
    int wh = pixman_image_get_height(m_window32.get());
    for (const toolkit::Rect& r : damaged.rects()) {
        SDL_Rect out{r.x, r.y, r.w, r.h};
        if (!m_direct) {
            // The window pixels that sample the damaged frame pixels, with a
            // pixel of margin for the filter.
            double s = m_logical.scale;
            int x0 = std::max(0, static_cast<int>(std::floor(r.x * s)) - 1);
            int y0 = std::max(0, static_cast<int>(std::floor(r.y * s)) - 1);
            int x1 = std::min(ww, static_cast<int>(std::ceil(r.right() * s)) + 1);
            int y1 = std::min(wh, static_cast<int>(std::ceil(r.bottom() * s)) + 1);
            if (x1 <= x0 || y1 <= y0) continue;
            out = {x0, y0, x1 - x0, y1 - y0};
            pixman_image_composite32(PIXMAN_OP_SRC, m_frame.get(), nullptr, m_window32.get(), x0, y0, 0, 0,
                                     x0, y0, out.w, out.h);
        }
        rects.push_back(out);
    }
    if (!rects.empty())
        detail::xcall([&] {
            SDL_UpdateWindowSurfaceRects(m_window.get(), rects.data(), static_cast<int>(rects.size()));
        });
}

bool SdlBackend::translate(const SDL_Event& event, toolkit::InputEvent& out) {
    auto place = [&](int x, int y) {
        out.x = static_cast<int>(std::floor(x / m_logical.scale));
        out.y = static_cast<int>(std::floor(y / m_logical.scale));
        out.time = SDL_GetTicks64();
        out.shift = shiftBits();
    };
    switch (event.type) {
    case SDL_QUIT:
        out = {toolkit::InputEvent::Kind::CloseRequest};
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        out.kind = event.type == SDL_MOUSEBUTTONDOWN ? toolkit::InputEvent::Kind::MouseDown
                                                     : toolkit::InputEvent::Kind::MouseUp;
        out.button = buttonBit(event.button.button);
        place(event.button.x, event.button.y);
        return out.button != 0;
    case SDL_MOUSEMOTION:
        out.kind = toolkit::InputEvent::Kind::MouseMove;
        out.button = heldButtons(event.motion.state);
        place(event.motion.x, event.motion.y);
        return true;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            out = {toolkit::InputEvent::Kind::CloseRequest};
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            attachSurface();
            out = {toolkit::InputEvent::Kind::Resized};
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
            showFrame();
            return false;
        default:
            return false;
        }
    default:
        return false;
    }
}

void SdlBackend::showFrame() {
    // The frame is kept in full.
    if (!m_window32) return;
    if (m_direct) {
        if (!detail::mainWindowLost()) detail::xcall([&] { SDL_UpdateWindowSurface(m_window.get()); });
    } else {
        present(toolkit::Region(toolkit::Rect{0, 0, m_logical.width, m_logical.height}));
    }
}

bool SdlBackend::poll(toolkit::InputEvent& out) {
    if (takeHangUp(out) || takeLoss(out)) return true;
    SDL_Event event;
    while (m_events.take(event))
        if (translate(event, out)) return true;
    // The pump itself may have found the window or the display lost.
    return takeLoss(out);
}

toolkit::WaitResult SdlBackend::wait(toolkit::InputEvent& out, std::optional<std::uint64_t> deadline) {
    while (true) {
        if (poll(out)) return toolkit::WaitResult::Event;
        // After the close request of a lost display nothing can arrive.
        if (detail::displayLost()) return toolkit::WaitResult::Idle;
        int timeout = -1; // no deadline: until an event comes
        if (deadline) {
            std::uint64_t t = now();
            if (t >= *deadline) return toolkit::WaitResult::Deadline;
            timeout = static_cast<int>(std::min<std::uint64_t>(*deadline - t, 1u << 30));
        }
        m_events.sleep(timeout);
    }
}

void SdlBackend::idle(std::uint64_t deadline) {
    std::uint64_t t = now();
    if (t >= deadline) return;
    int ms = static_cast<int>(std::min<std::uint64_t>(deadline - t, 1u << 30));
    if (detail::displayLost())
        SDL_Delay(static_cast<Uint32>(ms));
    else
        m_events.sleep(ms);
}

void SdlBackend::messageBox(std::string_view title, std::string_view text,
                            const std::function<void()>& repaint) {
    // The program's own box (message_window.h), never SDL's native one. With
    // the window lost the close under way shows no box: the message goes to
    // standard error, as where no box can be shown. While the box is up the
    // window behind it is shown again on each exposure, and attached and
    // painted again at its new size on each size change.
    BoxOwner owner;
    owner.exposed = [this] { showFrame(); };
    owner.resized = [this, &repaint] {
        attachSurface();
        repaint();
    };
    if (detail::mainWindowLost() || !showMessageWindow(m_window.get(), title, text, owner, hangUpPending)) {
        std::string t(title);
        std::string m(text);
        std::fprintf(stderr, "%s: %s\n", t.c_str(), m.c_str());
    }
}

} // namespace sdl
