#include "platform/backend/sdl/x11_watch_p.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace sdl::detail {
namespace {

// The innermost xcall under way: where a lost connection jumps to.
struct Guard {
    std::jmp_buf jump;
    Guard* outer;
};

Display* g_display = nullptr;
::Window g_main = 0;
bool g_mainLost = false;
// The box shown, from its making to its end; 0 between boxes.
::Window g_box = 0;
bool g_boxLost = false;
// The box is mapped now; it has been shown (mapped once); the window manager
// has said it manages it. Before the box is shown, and before the window
// manager manages it, nothing counts as hiding it.
bool g_boxMapped = false;
bool g_boxShown = false;
bool g_boxManaged = false;
// The box unmapped, or the window manager's word on it changed, since the
// box's state was last followed.
bool g_boxStateChanged = false;
// When the main window was asked to go down with the minimised box; 0 when
// it was not. Should it still be shown this long after, the box comes back.
std::uint64_t g_takenDownAt = 0;
constexpr std::uint64_t kTakeDownMs = 1000;
// The box is being brought back from minimised: until the window manager
// says it is shown, what it still says of it is not a new minimise.
bool g_boxComingBack = false;
// Whether a window manager runs (decided as SDL decides it, once): without
// one a window is given the keyboard as it is shown.
bool g_windowManager = false;
bool g_displayLost = false;
// The server's time of the latest event seen: what the program asks of the
// window manager is stamped with it.
Time g_lastTime = CurrentTime;
bool g_mainLossTaken = false;
Guard* g_guard = nullptr;
XErrorHandler g_previousError = nullptr;
SDL_EventFilter g_previousFilter = nullptr;
void* g_previousFilterData = nullptr;

bool isOurs(XID window) {
    return window != 0 && (window == g_main || window == g_box);
}

// Marks the main window or the box lost when `window` is one of them.
void markLost(XID window) {
    if (window == 0) return;
    if (window == g_main) g_mainLost = true;
    if (window == g_box) g_boxLost = true;
}

// Once a window is destroyed every request naming it fails, and each failure
// says the same: BadWindow, or BadDrawable for what drew on it. Such an
// error about the main window or the box shown marks it lost; one about any
// other window is dropped (x11_watch_p.h). Any other error naming one of our
// windows is a request refused, not a window gone, and is dropped too: the
// keyboard given to a box that is not viewable (not yet shown by the window
// manager, or hidden again meanwhile) is refused so, and the box takes it
// once shown. Two more refusals about what has ended are dropped: the
// keyboard given to a box that has ended meanwhile, and the failed free of a
// graphics context (SDL makes the box's on the box itself, and on a box
// already destroyed from outside it is never made, so its free at the box's
// end finds nothing to free). Other errors go on to the handler installed
// before (SDL's, which restores the screen's video mode and hands on to
// Xlib's default: the message and the exit).
int onError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        markLost(error->resourceid);
        return 0;
    }
    if (isOurs(error->resourceid)) return 0;
    if (error->error_code == BadGC && error->request_code == X_FreeGC) return 0;
    if (error->error_code == BadMatch && error->request_code == X_SetInputFocus) return 0;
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

// The server's time of an event that carries one; CurrentTime for others.
Time timeOf(const XEvent& e) {
    switch (e.type) {
    case KeyPress:
    case KeyRelease:
        return e.xkey.time;
    case ButtonPress:
    case ButtonRelease:
        return e.xbutton.time;
    case MotionNotify:
        return e.xmotion.time;
    case EnterNotify:
    case LeaveNotify:
        return e.xcrossing.time;
    case PropertyNotify:
        return e.xproperty.time;
    default:
        return CurrentTime;
    }
}

Atom atom(const char* name) {
    return XInternAtom(g_display, name, False);
}

// Notes what tells of the box being hidden or shown again: its unmapping and
// mapping, and changes of the window manager's word on it (WM_STATE, and
// _NET_WM_STATE, where a compositing window manager may hide a window it
// keeps mapped). followBox acts on them, outside SDL's pump.
void noteBoxEvent(const XEvent& e) {
    switch (e.type) {
    case MapNotify:
        g_boxMapped = true;
        g_boxShown = true;
        g_boxStateChanged = true;
        break;
    case UnmapNotify:
        g_boxMapped = false;
        g_boxStateChanged = true;
        break;
    case PropertyNotify:
        if (e.xproperty.atom == atom("WM_STATE") || e.xproperty.atom == atom("_NET_WM_STATE"))
            g_boxStateChanged = true;
        break;
    default:
        break;
    }
}

// SDL hands on every X event as SDL_SYSWMEVENT once asked to; this filter
// reads the DestroyNotify of a watched window, what tells of the box hidden
// or shown, and the time of the latest event, and drops them all, so they
// never fill the queue.
int SDLCALL onEvent(void*, SDL_Event* event) {
    if (event->type == SDL_SYSWMEVENT) {
        const SDL_SysWMmsg* msg = event->syswm.msg;
        if (msg && msg->subsystem == SDL_SYSWM_X11) {
            const XEvent& e = msg->msg.x11.event;
            if (e.type == DestroyNotify) markLost(e.xdestroywindow.window);
            if (g_box != 0 && e.xany.window == g_box) noteBoxEvent(e);
            if (Time t = timeOf(e); t != CurrentTime) g_lastTime = t;
        }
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

// The 32-bit items of a window's property of the type given, `most` of them
// at the most; none when the window has no such property.
std::vector<unsigned long> property32(::Window window, Atom property, Atom type, long most) {
    std::vector<unsigned long> items;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(g_display, window, property, 0, most, False, type, &actual, &format, &count,
                           &after, &data) == Success &&
        data && actual == type && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data) XFree(data);
    return items;
}

// The window `window` names in its _NET_SUPPORTING_WM_CHECK; 0 for none.
::Window supportingWindow(::Window window) {
    std::vector<unsigned long> named = property32(window, atom("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 1);
    return named.size() == 1 ? static_cast<::Window>(named[0]) : 0;
}

// A window manager names on the root a window of its own that names itself.
bool windowManagerRuns() {
    ::Window check = supportingWindow(DefaultRootWindow(g_display));
    return check != 0 && supportingWindow(check) == check;
}

// The hints of a window decoration and its functions (the Motif window
// manager's, which the others read too).
constexpr long kMwmHintsFunctions = 1L << 0;
constexpr long kMwmHintsDecorations = 1L << 1;
constexpr long kMwmFuncMove = 1L << 2;
constexpr long kMwmFuncClose = 1L << 5;
constexpr long kMwmDecorBorder = 1L << 1;
constexpr long kMwmDecorTitle = 1L << 3;
constexpr long kMwmDecorMenu = 1L << 4;

// Tells the window manager, before the box is mapped, what it is: a dialog
// (SDL has made it transient for the main window) modal to the main window,
// which can be moved and closed but not minimised, maximised or resized, and
// whose own client area goes where it was asked to (static gravity), its
// frame around it.
void describeBox() {
    Atom dialog = atom("_NET_WM_WINDOW_TYPE_DIALOG");
    XChangeProperty(g_display, g_box, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&dialog), 1);
    // Beside the states SDL has set (above, not in the taskbar).
    Atom modal = atom("_NET_WM_STATE_MODAL");
    XChangeProperty(g_display, g_box, atom("_NET_WM_STATE"), XA_ATOM, 32, PropModeAppend,
                    reinterpret_cast<unsigned char*>(&modal), 1);
    long motif[5] = {kMwmHintsFunctions | kMwmHintsDecorations, kMwmFuncMove | kMwmFuncClose,
                     kMwmDecorBorder | kMwmDecorTitle | kMwmDecorMenu, 0, 0};
    Atom motifHints = atom("_MOTIF_WM_HINTS");
    XChangeProperty(g_display, g_box, motifHints, motifHints, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(motif), 5);
    XSizeHints* size = XAllocSizeHints();
    if (!size) return;
    long supplied = 0;
    if (!XGetWMNormalHints(g_display, g_box, size, &supplied)) size->flags = 0;
    size->flags |= PWinGravity;
    size->win_gravity = StaticGravity;
    XSetWMNormalHints(g_display, g_box, size);
    XFree(size);
}

// What the window manager says of a window: whether it manages it (ICCCM's
// WM_STATE is there and not withdrawn), and whether it has it minimised
// (iconic, or hidden by a compositing window manager that keeps it mapped)
// rather than shaded (some call a shaded window iconic as well, though its
// title bar still shows).
struct WmState {
    bool managed = false;
    bool minimised = false;
    bool shaded = false;
};

WmState wmStateOf(::Window window) {
    WmState state;
    std::vector<unsigned long> wmState = property32(window, atom("WM_STATE"), atom("WM_STATE"), 2);
    state.managed = !wmState.empty() && wmState[0] != WithdrawnState;
    bool iconic = !wmState.empty() && wmState[0] == IconicState;
    bool hidden = false;
    for (unsigned long netState : property32(window, atom("_NET_WM_STATE"), XA_ATOM, 64)) {
        hidden = hidden || netState == atom("_NET_WM_STATE_HIDDEN");
        state.shaded = state.shaded || netState == atom("_NET_WM_STATE_SHADED");
    }
    state.minimised = (iconic || hidden) && !state.shaded;
    return state;
}

// Whether the keyboard is in one of the program's windows, or in nobody's.
bool keyboardOursOrFree() {
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(g_display, &focus, &revert);
    return focus == None || focus == PointerRoot || focus == DefaultRootWindow(g_display) || isOurs(focus);
}

// The one way the box takes the keyboard: back to its parent (the root, or
// the window manager's frame) should it be hidden again.
void focusBox() {
    XSetInputFocus(g_display, g_box, RevertToParent, CurrentTime);
}

// Asks the window manager something about the box: a client message sent
// to the root, where window managers listen for such requests.
void askWindowManager(const char* message, long l0, long l1, long l2) {
    XEvent ask{};
    ask.xclient.type = ClientMessage;
    ask.xclient.window = g_box;
    ask.xclient.message_type = atom(message);
    ask.xclient.format = 32;
    ask.xclient.data.l[0] = l0;
    ask.xclient.data.l[1] = l1;
    ask.xclient.data.l[2] = l2;
    XSendEvent(g_display, DefaultRootWindow(g_display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &ask);
}

// Shows the box again, raised and active, and unshaded. Mapping a box that
// is hidden shows it again: a minimised one through the window manager, one
// unmapped by another client at once; one that is shown is only raised. A
// window manager is asked to make it the active window (which also shows a
// minimised box again); the box takes the keyboard itself where no window
// manager runs, where the keyboard is the program's or nobody's, or where it
// was offered to the program. `minimised` is what the window manager last
// said of the box.
void showBoxAgain(bool offeredFocus, bool minimised) {
    g_takenDownAt = 0;
    if (minimised) g_boxComingBack = true;
    XMapRaised(g_display, g_box);
    if (g_windowManager) {
        constexpr long kRemove = 0;
        constexpr long kByProgram = 1;
        askWindowManager("_NET_WM_STATE", kRemove, static_cast<long>(atom("_NET_WM_STATE_SHADED")), 0);
        askWindowManager("_NET_ACTIVE_WINDOW", kByProgram, static_cast<long>(g_lastTime),
                         static_cast<long>(g_main));
    }
    if (!g_windowManager || offeredFocus || keyboardOursOrFree()) focusBox();
    XFlush(g_display);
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
    xcall([] { g_windowManager = windowManagerRuns(); });
}

void watchBox(SDL_Window* box) {
    g_box = x11Window(box, nullptr);
    g_boxLost = false;
}

void showBox(SDL_Window* box) {
    if (g_display == nullptr || g_box == 0) {
        xcall([&] { SDL_ShowWindow(box); });
        return;
    }
    // What SDL_ShowWindow asks of the server, without its wait: SDL learns
    // of the map from the MapNotify, as of any other.
    xcall([] {
        describeBox();
        XMapRaised(g_display, g_box);
        XSync(g_display, False);
        if (!g_windowManager && !g_boxLost) focusBox();
        XFlush(g_display);
    });
}

void bringBackBox(SDL_Window* box, BringBack why) {
    if (g_display == nullptr || g_box == 0) {
        xcall([&] {
            SDL_ShowWindow(box);
            SDL_RaiseWindow(box);
        });
        return;
    }
    xcall([why] {
        // The keyboard the window manager moves to the main window as it
        // minimises the box is no call for the box: the window goes down
        // with it instead (followBox).
        bool focusOnly = why == BringBack::Focused || why == BringBack::OfferedFocus;
        bool minimised = g_windowManager && wmStateOf(g_box).minimised;
        if (focusOnly && minimised) return;
        showBoxAgain(why == BringBack::OfferedFocus, minimised);
    });
}

void followBox() {
    if (g_display == nullptr || g_box == 0 || g_boxLost) return;
    bool due = g_takenDownAt != 0 && SDL_GetTicks64() >= g_takenDownAt + kTakeDownMs;
    if (!g_boxStateChanged && !due) return;
    g_boxStateChanged = false;
    xcall([due] {
        if (!g_windowManager) {
            // Unmapped by another client: nobody else would map it again.
            if (g_boxShown && !g_boxMapped) showBoxAgain(false, false);
            return;
        }
        WmState box = wmStateOf(g_box);
        bool wasManaged = g_boxManaged;
        g_boxManaged = box.managed;
        if (!box.minimised) {
            // Back from minimised, once mapped: the keyboard the window
            // manager did not hand it (or that was refused while the box was
            // still hidden) it takes now.
            if (g_boxComingBack && g_boxMapped) {
                g_boxComingBack = false;
                if (keyboardOursOrFree()) focusBox();
            }
            g_takenDownAt = 0;
            // Given up by the window manager once it managed it: unmapped by
            // another client.
            if (wasManaged && !box.managed) showBoxAgain(false, false);
            return;
        }
        if (g_boxComingBack) return;
        if (wmStateOf(g_main).minimised) {
            g_takenDownAt = 0;
        } else if (g_takenDownAt == 0) {
            // The minimised box takes its window down with it, as most
            // window managers do on their own; both come back together.
            XIconifyWindow(g_display, g_main, DefaultScreen(g_display));
            XFlush(g_display);
            g_takenDownAt = SDL_GetTicks64();
        } else if (due) {
            // The window manager keeps the window shown: the box is not
            // left hidden in front of it.
            showBoxAgain(false, true);
        }
    });
}

void endBox(SDL_Window* box) {
    // SDL hides a window it counts as shown before it destroys it, and waits
    // for the server to report it unmapped. For a box destroyed from outside
    // that report has been handled already, or never comes (the box was
    // destroyed before it was mapped), and SDL may count such a box as shown
    // all the same (from what it reads back about the dead window). So the
    // wait is given a report of its own, put back in Xlib's queue first; the
    // server's, should it still come, is then about a window SDL no longer
    // has. Once the display is lost xcall runs nothing: the box is let go.
    xcall([&] {
        if (g_display && g_box && (SDL_GetWindowFlags(box) & SDL_WINDOW_SHOWN)) {
            XEvent unmapped{};
            unmapped.xunmap.type = UnmapNotify;
            unmapped.xunmap.display = g_display;
            unmapped.xunmap.event = g_box;
            unmapped.xunmap.window = g_box;
            XPutBackEvent(g_display, &unmapped);
        }
        SDL_DestroyWindow(box);
    });
    g_box = 0;
    g_boxLost = false;
    g_boxMapped = false;
    g_boxShown = false;
    g_boxManaged = false;
    g_boxStateChanged = false;
    g_takenDownAt = 0;
    g_boxComingBack = false;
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

bool boxLost() {
    return g_boxLost || mainWindowLost();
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
