#pragma once
// The frames of a GIF, read through giflib and composed on request as a viewer
// shows them: each frame drawn over what the previous ones left, after the
// previous frame's disposal.

#include "platform/imaging/error.h"
#include "platform/imaging/image.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace imaging {

class GifFrames {
  public:
    // Reads every frame's indices; the header has been checked by the caller.
    // A stream cut short after at least one whole frame keeps the whole frames.
    static Error parse(std::span<const std::uint8_t> bytes, std::unique_ptr<GifFrames>& out);

    std::uint32_t width() const { return m_width; }
    std::uint32_t height() const { return m_height; }
    std::uint32_t frameCount() const { return static_cast<std::uint32_t>(m_frames.size()); }

    // Frame `index` as it appears on the canvas (transparent where nothing was drawn).
    Error compose(std::uint32_t index, Image& out) const;

  private:
    struct Frame {
        int left = 0, top = 0, width = 0, height = 0;
        int disposal = 0;          // 2: cleared to transparent, 3: restored, afterwards
        int transparentIndex = -1; // -1: none
        // Opaque ARGB; frames without a palette of their own share the global one.
        std::shared_ptr<const std::vector<std::uint32_t>> palette;
        std::vector<std::uint8_t> indices;
    };

    // The part of the canvas that a frame covers.
    struct Area {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    static Area areaOf(const Frame& f, const Image& canvas);

    static void draw(const Frame& f, Image& canvas);
    static void clear(const Frame& f, Image& canvas);

    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    std::vector<Frame> m_frames;
};

} // namespace imaging
