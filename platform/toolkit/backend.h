#pragma once
// Where the window's frames go and its input comes from: a real window (sdl)
// or an in-memory framebuffer for tests (headless).

#include "platform/toolkit/geometry.h"

#include <pixman.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

struct InputEvent {
    enum class Kind {
        MouseDown,
        MouseUp,
        MouseMove,
        CloseRequest, // the user asks to close the window
        Resized,      // the surface was replaced: everything must be painted again
    };
    Kind kind = Kind::MouseMove;
    int x = 0; // surface pixels
    int y = 0;
    std::int16_t button = 0; // the button that changed (down, up); held buttons (move)
    std::int16_t shift = 0;
    std::uint64_t time = 0; // when it happened, on the toolkit's clock
};

enum class WaitResult {
    Event,    // an event was taken
    Deadline, // the clock reached the deadline
    Idle,     // nothing can ever arrive (headless with no deadline)
};

class Backend {
  public:
    virtual ~Backend() = default;

    // The surface the form paints into (x8r8g8b8 or a8r8g8b8, logical pixels),
    // valid until the next Resized event.
    virtual pixman_image_t* surface() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;

    // The size the window's design needs, in logical pixels (the form's): a
    // backend on a smaller screen scales the frame down to show it whole.
    // Until a form hands one over, the backend shows its pixels as they are.
    // The surface may be replaced; the form then paints everything again.
    virtual void setDesignSize(int width, int height) = 0;
    virtual void setCaption(std::string_view caption) = 0;
    virtual void setPointer(std::int16_t mousePointer) = 0;
    // Shows the painted part of the surface.
    virtual void present(const Region& damaged) = 0;

    // Milliseconds on the toolkit's clock.
    virtual std::uint64_t now() = 0;
    // Takes the next pending event without waiting.
    virtual bool poll(InputEvent& out) = 0;
    // Waits for the next event or for the clock to reach `deadline`.
    virtual WaitResult wait(InputEvent& out, std::optional<std::uint64_t> deadline) = 0;
    // Lets time pass until an event is pending or the clock reaches
    // `deadline`, taking nothing; for a pump that found nothing to do.
    virtual void idle(std::uint64_t deadline) = 0;

    // A modal message box with one OK button and no icon; returns when closed.
    // The window behind it stays shown: when its surface is replaced while
    // the box is up (a size change), `repaint` is run at once to paint it all
    // again at the new size. Nothing else of the program runs meanwhile.
    virtual void messageBox(std::string_view title, std::string_view text,
                            const std::function<void()>& repaint) = 0;
};

} // namespace toolkit
