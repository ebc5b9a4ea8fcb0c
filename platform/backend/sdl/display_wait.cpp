#include "platform/backend/sdl/display_wait.h"

#include "platform/backend/sdl/x11_watch_p.h"

#include <SDL2/SDL.h>
#include <X11/Xlib.h>

#include <poll.h>

namespace sdl {

bool DisplayWait::take(SDL_Event& event) {
    if (!m_pumped) {
        detail::xcall([] { SDL_PumpEvents(); });
        m_pumped = true;
    }
    return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

void DisplayWait::sleep(int timeoutMs) {
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    auto* display = static_cast<Display*>(detail::watchedDisplay());
    if (display == nullptr) {
        // SDL pumps on entry and as it wakes; what it read is queued.
        detail::xcall([&] { SDL_WaitEventTimeout(nullptr, timeoutMs); });
        m_pumped = true;
        return;
    }
    m_pumped = false;
    // Nothing is flushed here: Xlib's flush reads the connection as well,
    // which is the second pump this avoids. The wake-up's pump flushed what
    // was asked before it, and SDL sends what it asks after it at once (a
    // present waits for the server's reply). Xlib may have read events along
    // with such a reply: those are taken by the next pump, not waited for.
    if (XEventsQueued(display, QueuedAlready) > 0) return;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    // A signal ends the sleep early (EINTR); the pump that follows hands it on.
    poll(&connection, 1, timeoutMs);
}

} // namespace sdl
