#pragma once
// The program's windows lost from outside: another X client destroying one
// (xdotool windowclose, or a fatal protocol error about it), or the X
// connection itself lost (the server ends, xkill). Xlib's default handlers
// end the process on either; the backend turns them into the window's close
// request instead, so the program leaves the way it does on any close. A
// message box lost from outside counts as answered.
//
// The program's only windows are the main window and its message boxes, so
// the watch keeps no list of them: an error naming the main window marks it
// lost, one naming the box shown marks that box lost, and any other error
// about a window (BadWindow, BadDrawable) is about a box being made, or one
// that has ended, or another client's window that SDL answered: each may
// have been destroyed from outside at any moment, and each is dropped,
// whichever of SDL's two connections it comes on (the second one sends the
// wake-ups of SDL's waits, to whichever window the wait was for).
//
// A lost connection runs Xlib's I/O error handler, which must not return
// into Xlib: it jumps back out of the SDL call that met it to the call's
// guard (xcall), after which nothing talks to X any more. Every SDL call of
// the backend that can reach the server goes through xcall for that reason.
//
// On other video drivers nothing is watched and every call simply runs (SDL
// turns a lost Wayland compositor into SDL_QUIT itself).

#include <SDL2/SDL.h>

#include <type_traits>

namespace sdl::detail {

// Installs the handlers on SDL's X11 connection, once, and watches `main`:
// the program's window. Called after SDL_Init, once the window exists.
void watchX11(SDL_Window* main);

// A message box made hidden (SDL_WINDOW_HIDDEN) is watched from its making
// to its end. showBox maps it; on X11 without waiting for the server to say
// so (SDL_ShowWindow would wait without end for a box destroyed before it
// was mapped), and any error about it is read before it returns, so that a
// box destroyed as it was made is lost before anything is drawn from what
// SDL read back about it. endBox destroys it through SDL, even one destroyed
// from outside (see x11_watch.cpp), and ends the watch. Both run guarded.
// Before the box is mapped, the window manager is told what it is: the main
// window's modal dialog, with no minimise or maximise of its own, its client
// area placed where it was asked to be.
void watchBox(SDL_Window* box);
void showBox(SDL_Window* box);
void endBox(SDL_Window* box);
// What of the main window calls the box back while it is up.
enum class BringBack {
    Shown,        // shown or restored
    Focused,      // given the keyboard
    OfferedFocus, // offered the keyboard by the window manager (WM_TAKE_FOCUS)
    Clicked,
    CloseAsked,
};
// The box comes back if it was hidden (minimised, or unmapped by another
// client), raised, active and unshaded, and takes the keyboard; at once when
// the window manager offered the keyboard to the main window. The keyboard
// moved to the main window as the box is minimised does not call it back:
// the window then goes down with the box (followBox).
void bringBackBox(SDL_Window* box, BringBack why);
// Acts on what happened to the box since the last call, and is called after
// every wait of the box's loop. A box minimised by the window manager takes
// the main window down with it, so that both come back together when the
// window is restored or activated; should the window manager keep the window
// shown all the same, the box comes back after a second. A box unmapped by
// another client is shown again at once.
void followBox();

// SDL's X11 connection once it is watched (an Xlib Display); null on other
// video drivers.
void* watchedDisplay();

bool displayLost();
// The main window destroyed from outside, or the display lost.
bool mainWindowLost();
// The box, the main window or the display lost: the box has nothing to show
// on any more.
bool boxLost();
// True once, for the first poll that finds the main window lost: the close
// request it hands on.
bool takeMainWindowLoss();

// Runs `call(context)`; false without running it once the display is lost,
// and false when the display is lost during it (the call is then left by a
// jump out of Xlib's handler: it must hold nothing that needs cleaning up).
bool runGuarded(void (*call)(void*), void* context) noexcept;

// Runs one SDL call (a lambda holding no object with a destructor) that may
// talk to the X server; false when the display is (or becomes) lost.
template <typename F> bool xcall(F&& call) {
    using Call = std::remove_reference_t<F>;
    return runGuarded([](void* c) { (*static_cast<Call*>(c))(); }, &call);
}

} // namespace sdl::detail
