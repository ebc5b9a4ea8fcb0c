/*
 * Creates, copies out and destroys icons in the icons() table. CreateIconIndirect checks the
 * caller's bitmaps and stores private copies, so the caller's handles stay the caller's.
 * GetIconInfo adds fresh copies to the object table and hands out their handles, so each
 * successful call creates objects that the caller must delete.
 */
#include "platform/gdi/icon.h"

#include "platform/common/fault.h"
#include "platform/common/try_make.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects_p.h"

namespace gdi {

using namespace detail;

HICON CreateIconIndirect(const IconInfo* info) {
    if (!info || fault::refuses("gdi.CreateIconIndirect")) return {};
    const Bitmap* mask = bitmap(info->mask);
    const Bitmap* colour = bitmap(info->colour);
    // A colour handle that is given but stale fails the call, while a null colour handle makes a
    // monochrome icon.
    if (!mask || (info->colour && !colour)) return {};
    bool sizesMatch =
        colour ? mask->width == colour->width && mask->height == colour->height : mask->height % 2 == 0;
    if (!sizesMatch) return {};

    auto icon = platform::tryMakeUnique<Icon>();
    if (!icon) return {};
    icon->icon = info->icon;
    icon->xHotspot = info->xHotspot;
    icon->yHotspot = info->yHotspot;
    icon->mask = copyBitmap(*mask);
    // Returning before add lets the unique_ptr free the half-built icon and any copy already made.
    if (!icon->mask) return {};
    if (colour) {
        icon->colour = copyBitmap(*colour);
        if (!icon->colour) return {};
    }
    return icons().add(std::move(icon));
}

bool GetIconInfo(HICON handle, IconInfo* info) {
    const Icon* icon = icons().get(handle);
    if (!icon || !info || fault::refuses("gdi.GetIconInfo")) return false;
    HBITMAP mask = addBitmap(copyBitmap(*icon->mask));
    if (!mask) return false;
    HBITMAP colour;
    if (icon->colour) {
        colour = addBitmap(copyBitmap(*icon->colour));
        if (!colour) {
            // Deleting the mask copy keeps a failed call from leaving an object alive behind it.
            DeleteObject(mask);
            return false;
        }
    }
    *info = IconInfo{icon->icon, icon->xHotspot, icon->yHotspot, mask, colour};
    return true;
}

bool DestroyIcon(HICON icon) {
    if (fault::refuses("gdi.DestroyIcon")) return false;
    return icons().remove(icon);
}

} // namespace gdi
