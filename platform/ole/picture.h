#pragma once
// Picture objects: a bitmap, an icon or a recorded drawing together with its
// size in HIMETRIC units (hundredths of a millimetre, 2540 to the inch) and the
// means to render it into a device context.
//
// A picture object is shared by whoever holds it (several controls may show
// one picture): it lives in a std::shared_ptr, and when it was created with
// ownership, the last reference frees the handle it holds.

#include "platform/common/hresult.h"
#include "platform/gdi/types.h"

#include <cstdint>
#include <memory>

namespace ole {

enum class PictureKind : std::int16_t {
    None = 0,
    Bitmap = 1,
    Metafile = 2,
    Icon = 3,
    EnhancedMetafile = 4,
};

// What a picture object is made from. `handle` is the HBITMAP, HICON or
// HRECORDING value, as `kind` says; `palette` goes with a bitmap.
struct PictureDescription {
    std::uint32_t size = 16; // the description's size in bytes; nothing else is accepted
    PictureKind kind = PictureKind::None;
    std::uint32_t handle = 0;
    gdi::HPALETTE palette;
};

class Picture {
  public:
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    PictureKind kind() const { return m_kind; }
    // The handle value of the bitmap, icon or recording; 0 for no picture.
    std::uint32_t handle() const { return m_handle; }
    gdi::HPALETTE palette() const { return m_palette; }
    // The size in HIMETRIC units.
    std::int32_t width() const { return m_width; }
    std::int32_t height() const { return m_height; }

    // Draws the source rectangle (HIMETRIC, y growing upwards from the
    // picture's bottom edge) into the destination rectangle (the context's
    // pixels, y downwards). A source from y = height() with height -height()
    // therefore comes out upright; a positive source height turns it upside
    // down. Bitmaps are copied with their alpha byte, icons blended by their
    // alpha or their mask, recordings replayed. E_INVALIDARG for an empty
    // rectangle or a context without 32-bit pixels, E_FAIL for a handle that
    // is no longer live.
    HRESULT render(gdi::HDC dc, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
                   std::int32_t xSrc, std::int32_t ySrc, std::int32_t cxSrc, std::int32_t cySrc) const;

  private:
    friend HRESULT OleCreatePictureIndirect(const PictureDescription&, bool, std::shared_ptr<Picture>*);
    Picture(const PictureDescription& description, bool owns, std::int32_t width, std::int32_t height);

    PictureKind m_kind;
    std::uint32_t m_handle;
    gdi::HPALETTE m_palette;
    bool m_owns;
    std::int32_t m_width;
    std::int32_t m_height;
};

// Makes a picture object of the described bitmap, icon or recording, whose
// HIMETRIC size follows from its pixel size at 96 dpi (n pixels give
// n x 2540 / 96 rounded). With `owns` the object frees the handle when its
// last reference goes; on failure the handle stays the caller's. Kind None
// gives an empty picture with handle 0. E_INVALIDARG for a wrong size field,
// an unknown kind or a handle that is not a live object of the kind;
// E_POINTER for a null `out`.
HRESULT OleCreatePictureIndirect(const PictureDescription& description, bool owns,
                                 std::shared_ptr<Picture>* out);

} // namespace ole
