#pragma once
// Taking the window's events and sleeping until the next, with one pump of
// the display connection per wake-up.
//
// Each pump of SDL's (SDL_PumpEvents) flushes the X connection and reads it
// for every kind of event SDL looks for, a handful of reads of the socket
// each. SDL_PollEvent pumps on every call and SDL_WaitEventTimeout twice
// before it sleeps, so that a wake-up of the glide timer with nothing to do
// pumped four times. Here the connection is pumped once after each sleep;
// otherwise events are taken from what SDL has already queued, and on X11
// the sleep waits on the connection itself. Elsewhere (Wayland) it sleeps in
// SDL, which pumps as it goes.
//
// Every call that reaches the display goes through the guard of a lost
// display (x11_watch_p.h); once it is lost nothing is pumped.

union SDL_Event;

namespace sdl {

class DisplayWait {
  public:
    // Takes the next event SDL holds, pumping the connection first when it
    // has not been pumped since the last sleep; false when there is none.
    bool take(SDL_Event& event);
    // Sleeps until the display sends something, a signal arrives, or
    // `timeoutMs` passes (-1: no limit); returns at once when events wait to
    // be taken.
    void sleep(int timeoutMs);

  private:
    bool m_pumped = false;
};

} // namespace sdl
