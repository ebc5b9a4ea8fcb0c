#pragma once
// The pixels of a picture object, ready for compositing with pixman.
//
// A 32-bit bitmap picture is used where its pixels lie, as opaque pixels; an
// icon picture through a copy of its colour bitmap, as premultiplied alpha;
// any other picture is rendered once into a bitmap of its own.

#include "platform/common/pixman_ptr.h"
#include "platform/gdi/types.h"
#include "platform/toolkit/hosting.h"

namespace toolkit {

class PictureSurface {
  public:
    PictureSurface() = default;
    ~PictureSurface();
    PictureSurface(const PictureSurface&) = delete;
    PictureSurface& operator=(const PictureSurface&) = delete;

    // Takes `picture`'s pixels; the same object again changes nothing.
    void set(const PictureRef& picture);
    const PictureRef& picture() const { return m_picture; }

    // Null when there is no picture or its pixels cannot be reached.
    pixman_image_t* image() const { return m_image.get(); }
    int width() const { return m_width; }
    int height() const { return m_height; }

  private:
    void release();

    PictureRef m_picture;
    platform::PixmanImagePtr m_image;
    gdi::HBITMAP m_ownedBitmap; // a copy or rendering that belongs to this surface
    int m_width = 0;
    int m_height = 0;
};

// The pixel size of a picture object from its HIMETRIC size at 96 dpi.
int himetricToPixels(std::int32_t himetric);

} // namespace toolkit
