/*
 * Builds encoded test pictures. PNG, BMP and JPEG are made by saving an SDL surface to a temporary
 * file and reading the bytes back. GIF is made by driving giflib's encoder straight into a vector.
 * The file also provides a temporary file removed on destruction, a PNG whose header claims any
 * size, and a card-shaped ARGB picture with soft rounded corners.
 */
#include "testing/test_pictures.h"

#include "platform/common/sdl_ptr.h"

#include <SDL2/SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <gif_lib.h>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace testpictures {
namespace {

// The giflib output callback: UserData is the vector given to EGifOpen, and returning n tells the
// encoder that every byte was taken.
int appendToVector(GifFileType* gif, const GifByteType* data, int n) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + n);
    return n;
}

// A file that cannot be opened gives an empty vector rather than an error.
std::vector<std::uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// mkstemp creates the file so that the name is reserved; the descriptor is closed because the
// writers reopen the file by name.
std::string tempName() {
    char name[] = "/tmp/grendax-picture-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) throw std::runtime_error("mkstemp");
    close(fd);
    return name;
}

enum class Writer { Png, Bmp, Jpeg };

std::vector<std::uint8_t> encodeWith(const Pixels& pixels, Writer writer) {
    // The surface borrows this buffer without copying it and needs a non-const pointer; declaring
    // the copy before the surface makes it outlive the surface.
    std::vector<std::uint32_t> copy = pixels.argb;
    platform::SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        copy.data(), pixels.width, pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) throw std::runtime_error("SDL_CreateRGBSurfaceWithFormatFrom");
    std::string path = tempName();
    int result = writer == Writer::Png   ? IMG_SavePNG(surface.get(), path.c_str())
                 : writer == Writer::Bmp ? SDL_SaveBMP(surface.get(), path.c_str())
                                         : IMG_SaveJPG(surface.get(), path.c_str(), 90);
    if (result != 0) throw std::runtime_error("picture writer");
    std::vector<std::uint8_t> bytes = readAll(path);
    // The temporary file is removed only on success; a writer failure throws before this line and
    // leaves the file in place.
    std::remove(path.c_str());
    return bytes;
}

} // namespace

std::vector<std::uint8_t> encodePng(const Pixels& pixels) {
    return encodeWith(pixels, Writer::Png);
}
std::vector<std::uint8_t> encodeBmp(const Pixels& pixels) {
    return encodeWith(pixels, Writer::Bmp);
}
std::vector<std::uint8_t> encodeJpeg(const Pixels& pixels) {
    return encodeWith(pixels, Writer::Jpeg);
}

namespace {

// A giflib colour map of the RGB values, its size a power of two.
ColorMapObject* mapOf(const std::vector<std::uint32_t>& palette) {
    // The size starts at 2 and doubles until every colour fits; e.g. 5 colours give 8 entries and
    // 1 colour gives 2, with the unused entries left black.
    int size = 2;
    while (size < static_cast<int>(palette.size()))
        size *= 2;
    std::vector<GifColorType> colours(static_cast<std::size_t>(size));
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i] =
            GifColorType{static_cast<GifByteType>(palette[i] >> 16),
                         static_cast<GifByteType>(palette[i] >> 8), static_cast<GifByteType>(palette[i])};
    // The map is built from a copy of the colours, so the local vector may go; the caller frees
    // the map with GifFreeMapObject.
    return GifMakeMapObject(size, colours.data());
}

} // namespace

std::vector<std::uint8_t> encodeGif(int width, int height, const std::vector<std::uint32_t>& palette,
                                    const std::vector<GifFrame>& frames) {
    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendToVector, &error);
    if (!gif) throw std::runtime_error("EGifOpen");
    ColorMapObject* map = mapOf(palette);
    // Selecting GIF89 is what allows the graphics control extensions written for each frame.
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) != GIF_ERROR;
    for (const GifFrame& f : frames) {
        // Only disposal and the transparent index are set, so every frame has a delay of zero.
        GraphicsControlBlock control{};
        control.DisposalMode = f.disposal;
        control.TransparentColor = f.transparentIndex;
        GifByteType extension[4];
        std::size_t length = EGifGCBToExtension(&control, extension);
        ok = ok &&
             EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_ERROR;
        // A frame gets a local colour table only when it brings its own palette; otherwise it uses
        // the global one.
        ColorMapObject* local = f.palette.empty() ? nullptr : mapOf(f.palette);
        ok = ok && EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, false, local) != GIF_ERROR;
        GifFreeMapObject(local);
        std::vector<GifPixelType> row(static_cast<std::size_t>(f.width));
        // Indices are read row-major, f.width per row; once any call has failed, no further lines
        // are written.
        for (int y = 0; ok && y < f.height; ++y) {
            std::copy_n(f.indices.begin() + static_cast<std::ptrdiff_t>(y) * f.width, f.width, row.begin());
            ok = EGifPutLine(gif, row.data(), f.width) != GIF_ERROR;
        }
        // The encoder forgets, without freeing it, the copy it keeps of a
        // frame's palette when the next frame has none.
        GifFreeMapObject(gif->Image.ColorMap);
        // Clearing the pointer after freeing it keeps the next frame or the close from touching
        // the freed map.
        gif->Image.ColorMap = nullptr;
    }
    // The file is closed and the global map freed even after a failure, so the throw below comes
    // only after cleanup.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    if (!ok) throw std::runtime_error("giflib encoder");
    return out;
}

TempFile::TempFile(const std::vector<std::uint8_t>& bytes) : m_path(tempName()) {
    std::ofstream out(m_path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TempFile::~TempFile() {
    std::remove(m_path.c_str());
}

std::vector<std::uint8_t> pngClaiming(std::uint32_t width, std::uint32_t height) {
    // A real 12 x 8 picture is encoded first, so that everything except the claimed size is well
    // formed.
    std::vector<std::uint8_t> bytes = encodePng(cardLike(12, 8));
    // The header's width and height, big-endian, at bytes 16 and 20.
    for (int i = 0; i < 4; ++i) {
        // E.g. a width of 400 (0x190) writes 00 00 01 90 into bytes 16 to 19.
        bytes[static_cast<std::size_t>(16 + i)] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        bytes[static_cast<std::size_t>(20 + i)] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    return bytes;
}

Pixels cardLike(int width, int height) {
    // The corner radius is 15% of the shorter side; e.g. 12 x 8 gives 1.2.
    const double radius = std::min(width, height) * 0.15;
    return make(width, height, [&](int x, int y) {
        // Distance outside the rounded rectangle inset by the radius gives the soft edge.
        double cx = std::clamp(x + 0.5, radius, width - radius),
               cy = std::clamp(y + 0.5, radius, height - radius);
        // d is how far the pixel centre lies beyond the rounded edge, so coverage is 1 when d is 0
        // or less and falls to 0 over the next 1.5 pixels.
        double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) - (radius - 1.5);
        double coverage = std::clamp(1.0 - d / 1.5, 0.0, 1.0);
        auto a = static_cast<std::uint32_t>(std::lround(coverage * 255));
        // Fully transparent pixels are all zero, so they carry no colour.
        if (a == 0) return 0u;
        std::uint32_t r = static_cast<std::uint32_t>(40 + (x * 200) / width);
        std::uint32_t g = static_cast<std::uint32_t>(30 + (y * 200) / height);
        // Blue alternates between 60 and 220 in an 8 x 8 checkerboard, while red and green run as
        // gradients across and down.
        std::uint32_t b = ((x / 8 + y / 8) % 2) ? 220u : 60u;
        return (a << 24) | (r << 16) | (g << 8) | b;
    });
}

} // namespace testpictures
