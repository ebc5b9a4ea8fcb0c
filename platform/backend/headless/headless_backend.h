#pragma once
// A backend without a window, for tests and benchmarks: an in-memory
// framebuffer, a virtual clock, injected pointer input and message boxes
// that are answered at once and recorded.
//
// The clock only moves when the toolkit waits for a timer (it jumps to the
// timer's deadline) or when the test advances it, so a run with long pauses
// takes no real time.

#include "platform/common/pixman_ptr.h"
#include "platform/toolkit/backend.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace headless {

class HeadlessBackend : public toolkit::Backend {
  public:
    explicit HeadlessBackend(int width = 1920, int height = 1049);

    // toolkit::Backend.
    pixman_image_t* surface() override { return m_surface.get(); }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    // The screen is the framebuffer's size whatever the design; the size is kept for tests.
    void setDesignSize(int width, int height) override {
        m_designWidth = width;
        m_designHeight = height;
    }
    void setCaption(std::string_view caption) override { m_caption = caption; }
    void setPointer(std::int16_t mousePointer) override { m_pointer = mousePointer; }
    void present(const toolkit::Region& damaged) override;
    std::uint64_t now() override { return m_clock; }
    bool poll(toolkit::InputEvent& out) override;
    toolkit::WaitResult wait(toolkit::InputEvent& out, std::optional<std::uint64_t> deadline) override;
    void idle(std::uint64_t deadline) override;
    void messageBox(std::string_view title, std::string_view text,
                    const std::function<void()>& repaint) override;

    // The clock.
    void advance(std::uint64_t ms) { m_clock += ms; }
    // Every later wait for a deadline wakes `ms` after it, as a real
    // system's sleep does.
    void wakeLate(std::uint64_t ms) { m_lateness = ms; }

    // Input, queued for the next pump; stamped with the current clock.
    void mouseDown(int x, int y, std::int16_t button = 1, std::int16_t shift = 0);
    void mouseUp(int x, int y, std::int16_t button = 1, std::int16_t shift = 0);
    void mouseMove(int x, int y, std::int16_t buttons = 0, std::int16_t shift = 0);
    void click(int x, int y, std::int16_t button = 1);
    void requestClose();
    // The window's size changes: the framebuffer is replaced by a new one of
    // that size (its pixels unpainted). The form hears of it through a
    // Resized event, or at once while a message box is up.
    void resize(int width, int height);
    bool inputPending() const { return !m_queue.empty(); }

    // Message boxes shown so far; `onMessageBox` runs while a box is up.
    struct MessageBoxRecord {
        std::string title;
        std::string text;
        std::uint64_t time = 0;
    };
    const std::vector<MessageBoxRecord>& messageBoxes() const { return m_boxes; }
    std::function<void(const MessageBoxRecord&)> onMessageBox;

    // What was shown.
    int designWidth() const { return m_designWidth; }
    int designHeight() const { return m_designHeight; }
    const std::string& caption() const { return m_caption; }
    std::int16_t pointer() const { return m_pointer; }
    // 0x00RRGGBB of a framebuffer pixel.
    std::uint32_t pixel(int x, int y) const;
    // Has `paint` draw a frame of the framebuffer's size (over the frame it
    // drew the last time) and counts the pixels in which the two differ.
    long long pixelsUnlike(const std::function<void(pixman_image_t*)>& paint);
    // Pixels and rectangles presented since the start.
    long long presentedPixels() const { return m_presentedPixels; }
    int presents() const { return m_presents; }
    // Runs after each frame is presented.
    std::function<void()> onPresent;
    // Writes the framebuffer as a PNG file; false on failure.
    bool savePng(const std::string& path) const;

  private:
    void push(toolkit::InputEvent::Kind kind, int x, int y, std::int16_t button, std::int16_t shift);

    int m_width;
    int m_height;
    platform::PixmanImagePtr m_surface;
    platform::PixmanImagePtr m_other; // the frame pixelsUnlike compares with
    std::uint64_t m_clock = 0;
    std::uint64_t m_lateness = 0;
    std::deque<toolkit::InputEvent> m_queue;
    std::vector<MessageBoxRecord> m_boxes;
    const std::function<void()>* m_boxRepaint = nullptr; // while a box is up
    int m_designWidth = 0;
    int m_designHeight = 0;
    std::string m_caption;
    std::int16_t m_pointer = 0;
    long long m_presentedPixels = 0;
    int m_presents = 0;
};

} // namespace headless
