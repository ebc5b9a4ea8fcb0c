#pragma once
// Thrown by Pause when the program was ended while the pause waited (the
// exit button or the closing of the window handled inside the pause). The
// event handler that paused stops there, so a turn half resolved goes no
// further; the event wiring of Form1 catches it before it could reach the
// toolkit. In the program the end exits the process at once and this never
// travels; it matters where the program's end only stops the events (tests).

#include <exception>
#include <new>
#include <utility>

namespace window {

class ProgramEnded : public std::exception {
  public:
    const char* what() const noexcept override { return "the program has ended"; }
};

// An event handler for the toolkit that stops quietly where a pause found the
// program ended, and runs `outOfMemory` where memory ran out (the one-argument
// form lets std::bad_alloc through).
template <typename F, typename G> auto guarded(F handler, G outOfMemory) {
    return [handler, outOfMemory](auto&&... args) {
        try {
            handler(std::forward<decltype(args)>(args)...);
        } catch (const ProgramEnded&) {
        } catch (const std::bad_alloc&) {
            outOfMemory();
        }
    };
}

template <typename F> auto guarded(F handler) {
    return guarded(handler, [] { throw; });
}

} // namespace window
