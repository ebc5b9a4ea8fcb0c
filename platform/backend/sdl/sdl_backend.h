#pragma once
// The real window, through SDL2.
//
// The form paints into a logical framebuffer of at least the design area the
// form hands over; on a screen that large the framebuffer is the window's own
// surface, on a smaller one the damaged part of the frame is scaled down into
// the window and the pointer is mapped back, so the program still sees its
// design pixels. Only damaged rectangles are presented, and waiting for input
// or the next timer sleeps in SDL instead of spinning.
//
// The toolkit composes every frame itself, so on X11 the window surface is
// SDL's plain framebuffer in shared memory, not a texture of a GPU renderer
// (under a software OpenGL that costs a hundred megabytes and threads of its
// own). SDL's Wayland driver has no such framebuffer: there the surface is
// that texture. SDL_FRAMEBUFFER_ACCELERATION in the environment still
// chooses otherwise.
//
// SDL's own types stay inside the backend: this header declares them only.

#include "platform/backend/sdl/display_wait.h"
#include "platform/common/pixman_ptr.h"
#include "platform/common/sdl_ptr.h"
#include "platform/toolkit/backend.h"

#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace sdl {

// The logical size that shows a window of `windowW` x `windowH` pixels
// uniformly scaled: the window's own size when the design area (`designW` x
// `designH`, none when either is 0) fits, otherwise the design area widened
// or heightened to the window's shape.
struct LogicalSize {
    int width;
    int height;
    double scale; // window pixels per logical pixel, at most 1
};
LogicalSize logicalSizeFor(int windowW, int windowH, int designW, int designH);

class SdlBackend : public toolkit::Backend {
  public:
    // Opens the window, centred and maximised, with `title`. Refuses, with the
    // reason on standard error, when SDL has no real display (its dummy or
    // offscreen driver) or the window cannot be made; the program then exits
    // with a non-zero status.
    static std::unique_ptr<SdlBackend> open(std::string_view title);
    ~SdlBackend() override;

    pixman_image_t* surface() override { return m_frame.get(); }
    int width() const override { return m_logical.width; }
    int height() const override { return m_logical.height; }
    void setDesignSize(int width, int height) override;
    void setCaption(std::string_view caption) override;
    void setPointer(std::int16_t mousePointer) override;
    void present(const toolkit::Region& damaged) override;
    std::uint64_t now() override;
    bool poll(toolkit::InputEvent& out) override;
    toolkit::WaitResult wait(toolkit::InputEvent& out, std::optional<std::uint64_t> deadline) override;
    void idle(std::uint64_t deadline) override;
    void messageBox(std::string_view title, std::string_view text,
                    const std::function<void()>& repaint) override;

    double scale() const { return m_logical.scale; }
    SDL_Window* window() const { return m_window.get(); }

  private:
    SdlBackend() = default;
    // False when the window's surface cannot be drawn on; then says why in
    // `failure`, when given.
    bool attachSurface(std::string* failure = nullptr);
    // Shows the whole frame again as it is (an exposure).
    void showFrame();
    // Turns an SDL event into the toolkit's; false for events it does not use.
    bool translate(const SDL_Event& event, toolkit::InputEvent& out);

    platform::SdlWindowPtr m_window;
    platform::SdlCursorPtr m_arrow;
    platform::SdlCursorPtr m_crosshair;
    int m_designWidth = 0;
    int m_designHeight = 0;
    LogicalSize m_logical{0, 0, 1.0};
    platform::PixmanImagePtr m_frame;    // what the form paints into
    platform::PixmanImagePtr m_window32; // the window surface's pixels; the frame itself at scale 1
    bool m_direct = false;
    DisplayWait m_events; // where poll, wait and idle take events and sleep
};

} // namespace sdl
