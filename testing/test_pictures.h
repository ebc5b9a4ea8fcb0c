#pragma once
// Picture files made in the tests: PNG through SDL2_image's writer, GIF
// through giflib's encoder, and temporary files that remove themselves.

#include <cstdint>
#include <string>
#include <vector>

namespace testpictures {

// A straight-ARGB picture, rows top first.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
    std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
};

// w x h pixels from f(x, y).
template <typename F> Pixels make(int w, int h, F f) {
    Pixels p{w, h, {}};
    p.argb.reserve(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.argb.push_back(f(x, y));
    return p;
}

std::vector<std::uint8_t> encodePng(const Pixels& pixels);
// A small PNG whose header claims `width` x `height` pixels.
std::vector<std::uint8_t> pngClaiming(std::uint32_t width, std::uint32_t height);
// A 32-bit BMP through SDL's writer and a JPEG through SDL2_image's.
std::vector<std::uint8_t> encodeBmp(const Pixels& pixels);
std::vector<std::uint8_t> encodeJpeg(const Pixels& pixels);

struct GifFrame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> indices;
    int transparentIndex = -1;
    int disposal = 0;                   // 0 none, 1 keep, 2 clear to background, 3 restore previous
    std::vector<std::uint32_t> palette; // RGB values of a palette of its own; empty: the global one
};
// A GIF with one global palette (RGB values, at most 256) and the frames in order.
std::vector<std::uint8_t> encodeGif(int width, int height, const std::vector<std::uint32_t>& palette,
                                    const std::vector<GifFrame>& frames);

// A file in the temporary folder holding `bytes`, removed at destruction.
class TempFile {
  public:
    explicit TempFile(const std::vector<std::uint8_t>& bytes);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return m_path; }

  private:
    std::string m_path;
};

// A 120 x 80 picture with transparent corners, a soft edge and an opaque
// coloured inside, as the game's card pictures are.
Pixels cardLike(int width = 120, int height = 80);

} // namespace testpictures
