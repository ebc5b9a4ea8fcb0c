/*
 * Implements picture objects. Creation measures the handle once to fix the HIMETRIC size. render
 * packs the rectangles and that stored size into a mapping and dispatches by kind to the detail
 * renderers. Destruction frees the handle by kind, but only when the object owns it.
 */
#include "platform/ole/picture.h"

#include "platform/common/fault.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/icon.h"
#include "platform/ole/picture_render_p.h"
#include "platform/ole/recording.h"

#include <new>

namespace ole {

namespace {

// n pixels at 96 dpi in HIMETRIC units, rounded.
std::int32_t himetricFromPixels(std::int32_t n) {
    // Rounds to the nearest value: 32 pixels give (81280 + 48) / 96 = 847 for an exact 846.67. The
    // 64-bit product prevents overflow for large counts.
    return static_cast<std::int32_t>((n * 2540LL + 48) / 96);
}

// The pixel size of a live bitmap or icon, the HIMETRIC size of a recording.
std::optional<gdi::SIZE> himetricSizeOf(PictureKind kind, std::uint32_t handle) {
    // Each kind is measured by its own lookup. A handle that is not live for its kind gives
    // nullopt, which creation turns into E_INVALIDARG.
    switch (kind) {
    case PictureKind::None:
        return gdi::SIZE{0, 0};
    case PictureKind::Bitmap: {
        gdi::BitmapDescription d;
        if (!gdi::GetObject(gdi::HBITMAP{handle}, &d)) return std::nullopt;
        return gdi::SIZE{himetricFromPixels(d.width), himetricFromPixels(d.height)};
    }
    case PictureKind::Icon: {
        std::optional<gdi::SIZE> pixels = detail::iconPixelSize(gdi::HICON{handle});
        if (!pixels) return std::nullopt;
        return gdi::SIZE{himetricFromPixels(pixels->cx), himetricFromPixels(pixels->cy)};
    }
    // Recordings already carry their size in HIMETRIC units, so no conversion applies.
    case PictureKind::Metafile:
    case PictureKind::EnhancedMetafile: {
        const RecordedDrawing* drawing = recordedDrawing(HRECORDING{handle});
        if (!drawing) return std::nullopt;
        return gdi::SIZE{drawing->width, drawing->height};
    }
    }
    // Reached only for a kind value outside the enumeration.
    return std::nullopt;
}

} // namespace

Picture::Picture(const PictureDescription& description, bool owns, std::int32_t width, std::int32_t height)
    : m_kind(description.kind), m_handle(description.handle), m_palette(description.palette), m_owns(owns),
      m_width(width), m_height(height) {}

Picture::~Picture() {
    // A picture that does not own its handle leaves it to whoever created it.
    if (!m_owns) return;
    switch (m_kind) {
    case PictureKind::None:
        break;
    case PictureKind::Bitmap:
        gdi::DeleteObject(gdi::HBITMAP{m_handle});
        break;
    case PictureKind::Icon:
        gdi::DestroyIcon(gdi::HICON{m_handle});
        break;
    case PictureKind::Metafile:
    case PictureKind::EnhancedMetafile:
        DeleteRecording(HRECORDING{m_handle});
        break;
    }
}

HRESULT Picture::render(gdi::HDC dc, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
                        std::int32_t xSrc, std::int32_t ySrc, std::int32_t cxSrc, std::int32_t cySrc) const {
    // The destination size must be positive, while the source size need only be non-zero, since a
    // negative source height draws the picture upright.
    if (cx <= 0 || cy <= 0 || cxSrc == 0 || cySrc == 0) return E_INVALIDARG;
    if (fault::refuses("ole.Picture.render")) return E_FAIL;
    // The stored HIMETRIC size goes with the rectangles, so each renderer can scale HIMETRIC
    // coordinates to its own pixel grid.
    detail::RenderMapping mapping{x, y, cx, cy, xSrc, ySrc, cxSrc, cySrc, m_width, m_height};
    switch (m_kind) {
    case PictureKind::None:
        // An empty picture draws nothing and reports success.
        return S_OK;
    case PictureKind::Bitmap:
        return detail::renderBitmap(dc, gdi::HBITMAP{m_handle}, mapping);
    case PictureKind::Icon:
        return detail::renderIcon(dc, gdi::HICON{m_handle}, mapping);
    case PictureKind::Metafile:
    case PictureKind::EnhancedMetafile:
        return detail::renderRecording(dc, HRECORDING{m_handle}, mapping);
    }
    return E_FAIL;
}

HRESULT OleCreatePictureIndirect(const PictureDescription& description, bool owns,
                                 std::shared_ptr<Picture>* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Any value other than 16 in the size field is refused before anything else is looked at.
    if (description.size != 16) return E_INVALIDARG;
    if (fault::refuses("ole.OleCreatePictureIndirect")) return E_OUTOFMEMORY;
    PictureDescription d = description;
    // With kind None, any handle the caller passed is ignored.
    if (d.kind == PictureKind::None) d.handle = 0;
    std::optional<gdi::SIZE> size = himetricSizeOf(d.kind, d.handle);
    // A handle that cannot be measured is refused before any object exists.
    if (!size) return E_INVALIDARG;
    // Ownership is given only once the object is safely held, so that a
    // failure leaves the handle with the caller.
    try {
        out->reset(new Picture(d, false, size->cx, size->cy));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    (*out)->m_owns = owns;
    return S_OK;
}

} // namespace ole
