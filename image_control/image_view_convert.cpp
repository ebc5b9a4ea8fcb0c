// Picture conversion: any picture object becomes the picture bitmap (32-bit
// ARGB of the picture's pixel size) and, when a key colour is in force, the
// key attributes that leave that colour out when the bitmap is drawn.

#include "image_control/checked_math.h"
#include "image_control/control_error.h"
#include "image_control/gdip_slots.h"
#include "image_control/image_view.h"
#include "platform/gdi/gdi.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/ole/ole.h"

#include <cmath>
#include <memory>

namespace imgctl {

namespace {

// A key of -1 means no key: nothing is filled before drawing, and no key attributes are made.
constexpr std::int32_t kNoKey = -1;
// For metafiles this is both the fill and the key, so the picture's own pure-magenta pixels are
// left out as well.
constexpr std::int32_t kMagenta = 0xFF00FF;

// The negative height makes row 0 the top row. sizeImage is width × 4 × height through checkedMul;
// for example, 16 × 16 gives 1024 bytes, which callers also use as the byte count for the alpha
// scan.
gdi::BitmapInfoHeader topDownHeader(std::int32_t width, std::int32_t height) {
    gdi::BitmapInfoHeader header;
    header.size = 40;
    header.width = width;
    header.height = -height;
    header.planes = 1;
    header.bitCount = 32;
    header.compression = gdi::BI_RGB;
    header.sizeImage = static_cast<std::uint32_t>(checkedMul(checkedMul(width, 4), height));
    return header;
}

// Pixels with alpha are premultiplied: they are wrapped in place and copied
// once, by the graphics library, into a straight-ARGB bitmap.
gdip::Status straightCopyOf(void* pixels, std::int32_t width, std::int32_t height, gdip::GpBitmap& wrapper,
                            gdip::GpBitmap& copy) {
    // The wrapper reads the caller's memory in place with a stride of width × 4, matching
    // topDownHeader. The clone converts from PARGB to ARGB into memory the library owns, so the
    // copy outlives the buffer or DIB, and the caller disposes the wrapper.
    gdip::Status status = gdip::GdipCreateBitmapFromScan0(
        width, height, width * 4, gdip::PixelFormat32bppPARGB, static_cast<std::uint8_t*>(pixels), &wrapper);
    if (status != gdip::Ok) return status;
    return gdip::GdipCloneBitmapAreaI(0, 0, width, height, gdip::PixelFormat32bppARGB, wrapper, &copy);
}

} // namespace

// Returns false and leaves both outputs untouched on any failure. A null picture, or one whose
// handle is 0, still succeeds and hands over empty slots, so the caller gets no bitmap.
bool ImageView::pvPreparePicture(const PictureRef& oPicture, std::int32_t clrMask,
                                 gdip::GpBitmap& hPictureBitmap,
                                 gdip::GpImageAttributes& hPictureAttributes) {
    bool result = false;
    gdip::GpBitmap hNewBitmap;
    gdip::GpImageAttributes hNewAttributes;
    gdip::GpBitmap hWrapper;
    gdi::HDC hMemDC;
    gdi::HBITMAP hDib;
    gdi::HGDIOBJ hPrevBitmap;
    gdi::IconInfo iconInfo{};
    std::unique_ptr<std::uint8_t[]> buffer;
    try {
        [&] {
            // Starts as the caller's key; the metafile case below replaces it with magenta.
            std::int32_t k = clrMask;
            if (oPicture && oPicture->handle() != 0) {
                // Both sizes go through the X twips-per-pixel factor.
                std::int32_t w = pvHimetricToPixel(static_cast<float>(oPicture->width()));
                std::int32_t h = pvHimetricToPixel(static_cast<float>(oPicture->height()));
                hMemDC = gdi::CreateCompatibleDC({});
                if (!hMemDC) return;
                gdi::BitmapInfoHeader header = topDownHeader(w, h);
                std::int32_t size = static_cast<std::int32_t>(header.sizeImage);

                if (oPicture->kind() == ole::PictureKind::Icon) {
                    gdi::HICON hIcon{oPicture->handle()};
                    // GetIconInfo makes the colour and mask bitmaps that the cleanup at the end
                    // deletes.
                    if (!gdi::GetIconInfo(hIcon, &iconInfo)) return;
                    // An empty buffer is an error, as for an array with no elements.
                    if (size <= 0) raiseSubscriptOutOfRange();
                    buffer = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(size));
                    // The icon's colour bitmap is read as 32-bit top-down rows only to test its
                    // alpha bytes. A return of 0 means no scan lines were copied.
                    if (gdi::GetDIBits(hMemDC, iconInfo.colour, 0, static_cast<unsigned>(h), buffer.get(),
                                       &header, gdi::DIB_RGB_COLORS) == 0)
                        return;
                    // An icon with any alpha byte set is copied from those read pixels. An icon
                    // without alpha is left to the library's icon conversion.
                    gdip::Status status = pvHasAlpha(buffer.get(), size)
                                              ? straightCopyOf(buffer.get(), w, h, hWrapper, hNewBitmap)
                                              : gdip::GdipCreateBitmapFromHICON(hIcon, &hNewBitmap);
                    if (status != gdip::Ok) return;
                } else {
                    void* bits = nullptr;
                    hDib = gdi::CreateDIBSection(hMemDC, &header, gdi::DIB_RGB_COLORS, &bits);
                    if (!hDib) return;
                    hPrevBitmap = gdi::SelectObject(hMemDC, hDib);
                    ole::PictureKind kind = oPicture->kind();
                    // A metafile leaves unpainted parts as they were: they are
                    // filled with magenta and keyed out.
                    if (kind == ole::PictureKind::Metafile || kind == ole::PictureKind::EnhancedMetafile)
                        k = kMagenta;
                    // The key is translated as an OLE colour; if translation fails, the raw value
                    // is used as the COLORREF. The whole DIB is filled with it, so whatever the
                    // render leaves untouched carries the key colour.
                    if (k != kNoKey) {
                        gdi::COLORREF rgb = static_cast<gdi::COLORREF>(k);
                        if (ole::OleTranslateColor(static_cast<ole::OLE_COLOR>(k), {}, &rgb) >= 0)
                            k = static_cast<std::int32_t>(rgb);
                        gdi::HBRUSH hBrush = gdi::CreateSolidBrush(static_cast<gdi::COLORREF>(k));
                        gdi::RECT rect{0, 0, w, h};
                        gdi::FillRect(hMemDC, &rect, hBrush);
                        gdi::DeleteObject(hBrush);
                    }
                    // The negative source height turns HIMETRIC's upward y
                    // axis into the DIB's downward rows.
                    HRESULT hr = oPicture->render(hMemDC, 0, 0, w, h, 0, oPicture->height(),
                                                  oPicture->width(), -oPicture->height());
                    // The ControlError is caught below, recorded by pvReportError, and makes the
                    // method return false.
                    if (hr < 0) throw ControlError(hr, "The picture could not be drawn.");
                    gdip::Status status;
                    // Rendered alpha goes the straight-copy route. Otherwise a Bitmap-kind picture
                    // is converted from its own handle and palette rather than the rendered DIB,
                    // and other kinds from the rendered DIB.
                    if (pvHasAlpha(bits, size))
                        status = straightCopyOf(bits, w, h, hWrapper, hNewBitmap);
                    else if (kind == ole::PictureKind::Bitmap)
                        status = gdip::GdipCreateBitmapFromHBITMAP(gdi::HBITMAP{oPicture->handle()},
                                                                   oPicture->palette(), &hNewBitmap);
                    else
                        status = gdip::GdipCreateBitmapFromHBITMAP(hDib, {}, &hNewBitmap);
                    if (status != gdip::Ok) return;
                }

                if (k != kNoKey) {
                    if (gdip::GdipCreateImageAttributes(&hNewAttributes) != gdip::Ok) return;
                    // The low and high keys are equal, so only that exact colour is left out. For
                    // magenta, pvTranslateColor gives 0xFFFF00FF.
                    gdip::ARGB key = static_cast<gdip::ARGB>(pvTranslateColor(k, 1.0f));
                    if (gdip::GdipSetImageAttributesColorKeys(hNewAttributes, gdip::ColorAdjustType::Default,
                                                              true, key, key) != gdip::Ok)
                        return;
                }
            }

            handOver(hPictureBitmap, hNewBitmap);
            handOver(hPictureAttributes, hNewAttributes);
            result = true;
        }();
    } catch (...) {
        pvReportError();
    }
    // A failing release does not stop the others.
    dispose(hNewBitmap);
    dispose(hNewAttributes);
    dispose(hWrapper);
    // The DIB must be deselected from the memory DC before it is deleted.
    if (hPrevBitmap) gdi::SelectObject(hMemDC, hPrevBitmap);
    if (hDib) gdi::DeleteObject(hDib);
    if (iconInfo.colour) gdi::DeleteObject(iconInfo.colour);
    if (iconInfo.mask) gdi::DeleteObject(iconInfo.mask);
    if (hMemDC) gdi::DeleteDC(hMemDC);
    return result;
}

// Only bytes 3, 7, 11, and so on are read: the fourth byte of each 4-byte pixel. A size of 8
// checks bytes 3 and 7; a size of 0 or less returns false.
bool ImageView::pvHasAlpha(const void* lPtr, std::int32_t lSize) {
    // Reads the pixels where they lie and stops at the first alpha byte set.
    const auto* bytes = static_cast<const std::uint8_t*>(lPtr);
    for (std::int32_t i = 3; i <= lSize - 1; i += 4)
        if (bytes[i] != 0) return true;
    return false;
}

// An error from topDownHeader is recorded and gives false. On success, lpBits points at the
// section's pixels.
bool ImageView::pvCreateDib(gdi::HDC hDC, std::int32_t lWidth, std::int32_t lHeight, gdi::HBITMAP& hDib,
                            void*& lpBits) {
    try {
        gdi::BitmapInfoHeader header = topDownHeader(lWidth, lHeight);
        hDib = gdi::CreateDIBSection(hDC, &header, gdi::DIB_RGB_COLORS, &lpBits);
        return static_cast<bool>(hDib);
    } catch (...) {
        pvReportError();
        return false;
    }
}

// COLORREF holds 0x00BBGGRR, so red and blue swap places. A failed translation gives black. Alpha
// is rounded by nearbyint and clamped to 0–255. For example, red 0x0000FF at alpha 0.5 gives
// 127.5, which rounds to 128, so the result is 0x80FF0000.
std::int32_t ImageView::pvTranslateColor(std::int32_t clrValue, float sngAlpha) {
    gdi::COLORREF rgb = 0;
    if (ole::OleTranslateColor(static_cast<ole::OLE_COLOR>(clrValue), {}, &rgb) < 0) rgb = 0;
    double a = std::nearbyint(sngAlpha * 255.0);
    if (a > 255) a = 255;
    if (a < 0) a = 0;
    std::uint32_t argb =
        (static_cast<std::uint32_t>(a) << 24) | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    return static_cast<std::int32_t>(argb);
}

// HIMETRIC × 1440 / 2540 gives twips, which are divided by the site's twips per pixel and rounded
// half up. For example, 2540 HIMETRIC is 1440 twips; at 15 twips a pixel that is 96 pixels.
std::int32_t ImageView::pvHimetricToPixel(float sngHimetric) const {
    double pixels = std::floor(sngHimetric * 1440.0 / 2540.0 / m_site->TwipsPerPixelX() + 0.5);
    return roundToInt32(pixels);
}

} // namespace imgctl
