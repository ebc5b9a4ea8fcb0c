/*
 * Turns a picture object into a pixman image for compositing, and keeps alive whatever that
 * image's pixels depend on. set chooses the path by picture kind: a 32-bit bitmap, or an icon's
 * colour bitmap, is wrapped where its pixels lie. Anything else, including a bitmap that cannot be
 * wrapped, is rendered into a 32-bit DIB section that the surface owns. release undoes all of
 * this; it runs before each new picture and on destruction.
 */
#include "platform/toolkit/picture_surface.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dc_target.h"

#include <cmath>

namespace toolkit {
namespace {

// Only 32-bit pixels with a bits pointer can be wrapped, and pixman reads them in place, so the
// bitmap must outlive the image.
platform::PixmanImagePtr wrap(const gdi::internal::BitmapPixels& pixels, pixman_format_code_t format) {
    if (pixels.bitsPerPixel != 32 || !pixels.bits) return nullptr;
    return platform::PixmanImagePtr(pixman_image_create_bits(
        format, pixels.width, pixels.height, reinterpret_cast<std::uint32_t*>(pixels.bits), pixels.stride));
}

// Stops at the first pixel with a nonzero top byte; stride is in bytes, which is why each row is
// found from the byte pointer.
bool anyAlpha(const gdi::internal::BitmapPixels& pixels) {
    for (int y = 0; y < pixels.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(pixels.bits + y * pixels.stride);
        for (int x = 0; x < pixels.width; ++x)
            if (row[x] >> 24) return true;
    }
    return false;
}

} // namespace

// 2540 HIMETRIC make one inch, or 96 pixels; 1000 HIMETRIC gives 37.8, which rounds to 38.
int himetricToPixels(std::int32_t himetric) {
    return static_cast<int>(std::lround(static_cast<double>(himetric) * 96.0 / 2540.0));
}

PictureSurface::~PictureSurface() {
    release();
}

void PictureSurface::release() {
    // The image is dropped before the owned bitmap is deleted, because a wrapped image may still
    // point into that bitmap's pixels.
    m_image.reset();
    if (m_ownedBitmap) gdi::DeleteObject(m_ownedBitmap);
    m_ownedBitmap = {};
    m_picture.reset();
    m_width = 0;
    m_height = 0;
}

void PictureSurface::set(const PictureRef& picture) {
    if (picture == m_picture) return;
    release();
    m_picture = picture;
    if (!picture) return;
    switch (picture->kind()) {
    case ole::PictureKind::None:
        return;
    case ole::PictureKind::Bitmap:
        // A bitmap shows as it is, its alpha byte not taken as transparency.
        if (auto pixels = gdi::internal::bitmapPixels(gdi::HBITMAP{picture->handle()}))
            m_image = wrap(*pixels, PIXMAN_x8r8g8b8);
        break;
    case ole::PictureKind::Icon:
        if (auto icon = gdi::internal::iconPixels(gdi::HICON{picture->handle()}); icon && icon->colour)
            m_image = wrap(*icon->colour, anyAlpha(*icon->colour) ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8);
        break;
    default:
        break;
    }
    // Also reached by a bitmap or icon whose pixels could not be wrapped, for example because they
    // are not 32-bit.
    if (!m_image) {
        // Anything else is rendered once, upright, into a bitmap of its own.
        int w = himetricToPixels(picture->width());
        int h = himetricToPixels(picture->height());
        // A picture with no size keeps m_picture but gets no image, so image() is null and width
        // and height stay 0.
        if (w <= 0 || h <= 0) return;
        gdi::BitmapInfoHeader header;
        header.width = w;
        // A negative height makes the DIB section top-down, so row 0 is the top row, as pixman
        // expects.
        header.height = -h;
        header.bitCount = 32;
        void* bits = nullptr;
        m_ownedBitmap = gdi::CreateDIBSection(gdi::HDC{}, &header, gdi::DIB_RGB_COLORS, &bits);
        if (!m_ownedBitmap) return;
        gdi::HDC dc = gdi::CreateCompatibleDC(gdi::HDC{});
        gdi::HGDIOBJ old = gdi::SelectObject(dc, m_ownedBitmap);
        // The source rectangle starts at the picture's full height and spans its negative, which
        // is how it is drawn upright into the top-down bitmap.
        picture->render(dc, 0, 0, w, h, 0, picture->height(), picture->width(), -picture->height());
        gdi::SelectObject(dc, old);
        gdi::DeleteDC(dc);
        if (auto pixels = gdi::internal::bitmapPixels(m_ownedBitmap))
            m_image = wrap(*pixels, PIXMAN_a8r8g8b8);
    }
    if (m_image) {
        m_width = pixman_image_get_width(m_image.get());
        m_height = pixman_image_get_height(m_image.get());
    }
}

} // namespace toolkit
