/*
 * Implements the toolkit backend with no window. Frames land in a pixman x8r8g8b8 buffer, test
 * methods queue input that poll and wait hand out, and the virtual clock jumps to timer deadlines
 * instead of sleeping. Message boxes are recorded and return at once; a resize while one is up
 * repaints through the box's callback instead of queuing an event. pixel, pixelsUnlike and savePng
 * read the framebuffer back for checks.
 */
#include "platform/backend/headless/headless_backend.h"

#include "platform/common/sdl_ptr.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

namespace headless {

// The stride is four bytes per pixel; a null bits pointer lets pixman allocate the buffer.
HeadlessBackend::HeadlessBackend(int width, int height)
    : m_width(width), m_height(height),
      m_surface(pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, nullptr, width * 4)) {}

// Nothing is drawn anywhere; presenting only counts the damaged area and the calls.
void HeadlessBackend::present(const toolkit::Region& damaged) {
    m_presentedPixels += damaged.area();
    ++m_presents;
    if (onPresent) onPresent();
}

bool HeadlessBackend::poll(toolkit::InputEvent& out) {
    if (m_queue.empty()) return false;
    out = m_queue.front();
    m_queue.pop_front();
    return true;
}

// A queued event always comes before any deadline. The clock never moves back: at 500, a deadline
// of 300 with lateness 10 leaves it at 500.
toolkit::WaitResult HeadlessBackend::wait(toolkit::InputEvent& out, std::optional<std::uint64_t> deadline) {
    if (poll(out)) return toolkit::WaitResult::Event;
    if (!deadline) return toolkit::WaitResult::Idle;
    m_clock = std::max(m_clock, *deadline + m_lateness);
    return toolkit::WaitResult::Deadline;
}

void HeadlessBackend::idle(std::uint64_t deadline) {
    // The clock only moves when no input is queued, so queued input is pumped before time passes.
    if (m_queue.empty()) m_clock = std::max(m_clock, deadline + m_lateness);
}

void HeadlessBackend::messageBox(std::string_view title, std::string_view text,
                                 const std::function<void()>& repaint) {
    m_boxes.push_back({std::string(title), std::string(text), m_clock});
    // The outer callback is saved and restored, so nested boxes each repaint through their own.
    // After the last box returns, a resize queues a Resized event again.
    const std::function<void()>* outer = m_boxRepaint;
    m_boxRepaint = &repaint;
    if (onMessageBox) onMessageBox(m_boxes.back());
    m_boxRepaint = outer;
}

void HeadlessBackend::resize(int width, int height) {
    m_width = width;
    m_height = height;
    m_surface.reset(pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, nullptr, width * 4));
    // The comparison frame has the old size; pixelsUnlike makes one of the new size when next
    // called.
    m_other.reset();
    if (m_boxRepaint)
        (*m_boxRepaint)();
    else
        push(toolkit::InputEvent::Kind::Resized, 0, 0, 0, 0);
}

void HeadlessBackend::push(toolkit::InputEvent::Kind kind, int x, int y, std::int16_t button,
                           std::int16_t shift) {
    m_queue.push_back({kind, x, y, button, shift, m_clock});
}

void HeadlessBackend::mouseDown(int x, int y, std::int16_t button, std::int16_t shift) {
    push(toolkit::InputEvent::Kind::MouseDown, x, y, button, shift);
}

void HeadlessBackend::mouseUp(int x, int y, std::int16_t button, std::int16_t shift) {
    push(toolkit::InputEvent::Kind::MouseUp, x, y, button, shift);
}

void HeadlessBackend::mouseMove(int x, int y, std::int16_t buttons, std::int16_t shift) {
    push(toolkit::InputEvent::Kind::MouseMove, x, y, buttons, shift);
}

// Both events carry the same clock stamp because nothing advances the clock between them.
void HeadlessBackend::click(int x, int y, std::int16_t button) {
    mouseDown(x, y, button);
    mouseUp(x, y, button);
}

void HeadlessBackend::requestClose() {
    push(toolkit::InputEvent::Kind::CloseRequest, 0, 0, 0, 0);
}

std::uint32_t HeadlessBackend::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    const auto* data = pixman_image_get_data(m_surface.get());
    int stride = pixman_image_get_stride(m_surface.get()) / 4;
    // pixman's stride is in bytes, hence the division by 4. The unused top byte is masked off.
    return data[y * stride + x] & 0x00FFFFFF;
}

long long HeadlessBackend::pixelsUnlike(const std::function<void(pixman_image_t*)>& paint) {
    // One frame serves every comparison: a test compares after each of
    // thousands of frames.
    if (!m_other) m_other.reset(pixman_image_create_bits(PIXMAN_x8r8g8b8, m_width, m_height, nullptr, 0));
    // When no frame can be made, every pixel counts as differing.
    if (!m_other) return static_cast<long long>(m_width) * m_height;
    paint(m_other.get());
    const std::uint32_t* shown = pixman_image_get_data(m_surface.get());
    const std::uint32_t* painted = pixman_image_get_data(m_other.get());
    const int shownStride = pixman_image_get_stride(m_surface.get()) / 4;
    const int paintedStride = pixman_image_get_stride(m_other.get()) / 4;
    long long differing = 0;
    for (int y = 0; y < m_height; ++y) {
        const std::uint32_t* a = shown + static_cast<std::ptrdiff_t>(y) * shownStride;
        const std::uint32_t* b = painted + static_cast<std::ptrdiff_t>(y) * paintedStride;
        // Most rows are alike to the byte; the others are compared without
        // the unused byte of each pixel.
        if (std::memcmp(a, b, static_cast<std::size_t>(m_width) * 4) == 0) continue;
        for (int x = 0; x < m_width; ++x)
            differing += ((a[x] ^ b[x]) & 0x00FFFFFF) != 0;
    }
    return differing;
}

bool HeadlessBackend::savePng(const std::string& path) const {
    platform::SdlSurfacePtr view(
        SDL_CreateRGBSurfaceWithFormatFrom(pixman_image_get_data(m_surface.get()), m_width, m_height, 32,
                                           pixman_image_get_stride(m_surface.get()), SDL_PIXELFORMAT_RGB888));
    // RGB888 is SDL's 32-bit format with an unused top byte, so the surface wraps the
    // framebuffer's pixels without converting them.
    return view && IMG_SavePNG(view.get(), path.c_str()) == 0;
}

} // namespace headless
