#include "platform/toolkit/load_picture.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/icon.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <memory>
#include <vector>

namespace toolkit {

PictureRef createPicture(int width, int height, const std::uint32_t* pixels, int stride) {
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(
            reinterpret_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * stride);
        std::copy(src, src + width, rows.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    gdi::IconInfo info;
    info.mask = gdi::CreateBitmap(width, height, 1, 1, nullptr);
    info.colour = gdi::CreateBitmap(width, height, 1, 32, rows.data());
    gdi::HICON icon = info.mask && info.colour ? gdi::CreateIconIndirect(&info) : gdi::HICON{};
    gdi::DeleteObject(info.mask);
    gdi::DeleteObject(info.colour);
    if (!icon) return nullptr;
    ole::PictureDescription description;
    description.kind = ole::PictureKind::Icon;
    description.handle = icon.value;
    PictureRef picture;
    if (FAILED(ole::OleCreatePictureIndirect(description, true, &picture))) {
        gdi::DestroyIcon(icon);
        return nullptr;
    }
    return picture;
}

PictureRef LoadPicture(const std::string& path) {
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, SurfaceFree> loaded(IMG_Load(path.c_str()));
    if (!loaded) return nullptr;
    std::unique_ptr<SDL_Surface, SurfaceFree> argb(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return nullptr;
    // Straight alpha from the file, premultiplied for compositing.
    for (int y = 0; y < argb->h; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            std::uint32_t p = row[x];
            std::uint32_t a = p >> 24;
            if (a == 255) continue;
            auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
        }
    }
    return createPicture(argb->w, argb->h, static_cast<const std::uint32_t*>(argb->pixels), argb->pitch);
}

} // namespace toolkit
