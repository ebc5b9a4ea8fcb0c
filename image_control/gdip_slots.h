#pragma once
// Releasing and handing over the graphics library's handles that the
// control's members and its steps' locals hold. Each release empties the
// variable, so that a handle is never released twice.

#include "platform/gdiplus/gdiplus.h"

namespace imgctl {

inline void dispose(gdip::GpImage& image) {
    if (image) gdip::GdipDisposeImage(image);
    image = {};
}

inline void dispose(gdip::GpImageAttributes& attributes) {
    if (attributes) gdip::GdipDisposeImageAttributes(attributes);
    attributes = {};
}

inline void dispose(gdip::GpGraphics& graphics) {
    if (graphics) gdip::GdipDeleteGraphics(graphics);
    graphics = {};
}

// Stores `fresh` in `slot`, disposing what the slot held unless it is the
// same handle; `fresh` no longer owns it afterwards.
template <typename Handle> void handOver(Handle& slot, Handle& fresh) {
    if (fresh != slot) dispose(slot);
    slot = fresh;
    fresh = {};
}

} // namespace imgctl
