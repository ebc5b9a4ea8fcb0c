/*
 * Decodes a PNG, JPEG or BMP held in memory with the SDL2_image loader for the header's format. It
 * checks the decoded size against the header, converts the surface to 32-bit ARGB and copies it
 * row by row into an Image.
 */
#include "platform/imaging/raster_decode.h"

#include "platform/common/sdl_ptr.h"

#include <SDL2/SDL_image.h>
#include <cstring>
#include <memory>
#include <new>

namespace imaging {
namespace {

using platform::SdlSurfacePtr;

// Any format other than these three yields null, which decodeRaster reports as Corrupt.
SdlSurfacePtr load(Format format, SDL_RWops* rw) {
    switch (format) {
    case Format::Png:
        return SdlSurfacePtr(IMG_LoadPNG_RW(rw));
    case Format::Jpeg:
        return SdlSurfacePtr(IMG_LoadJPG_RW(rw));
    case Format::Bmp:
        return SdlSurfacePtr(IMG_LoadBMP_RW(rw));
    default:
        return nullptr;
    }
}

} // namespace

Error decodeRaster(std::span<const std::uint8_t> bytes, const Header& header, Image& out) {
    platform::SdlRwPtr rw(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (!rw) return Error::OutOfMemory;
    SdlSurfacePtr decoded = load(header.format, rw.get());
    if (!decoded) return Error::Corrupt;
    // A decoded size that differs from the header counts as corrupt, so the pixel count allocated
    // below is the one the header check allowed.
    if (static_cast<std::uint32_t>(decoded->w) != header.width ||
        static_cast<std::uint32_t>(decoded->h) != header.height)
        return Error::Corrupt;
    // ARGB8888 is a native 32-bit 0xAARRGGBB; formats without alpha come out opaque.
    SdlSurfacePtr argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return Error::OutOfMemory;

    try {
        Image image;
        image.width = header.width;
        image.height = header.height;
        image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
        if (SDL_LockSurface(argb.get()) != 0) return Error::Corrupt;
        const auto* base = static_cast<const std::uint8_t*>(argb->pixels);
        // Each row copies width × 4 bytes from the surface's pitch-spaced rows, leaving any
        // padding at row ends behind.
        for (std::uint32_t y = 0; y < image.height; ++y)
            std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * image.width,
                        base + static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->pitch),
                        image.width * 4u);
        SDL_UnlockSurface(argb.get());
        out = std::move(image);
    } catch (const std::bad_alloc&) {
        return Error::OutOfMemory;
    }
    return Error::None;
}

} // namespace imaging
