/*
 * Rejects a null token or input, a debug callback, any version but 1, a refused fault check and a
 * failed module registration, in that order, then hands out the token 1.
 */
#include "platform/gdiplus/startup.h"

#include "platform/common/fault.h"
#include "platform/gdi/module.h"

namespace gdip {

Status GdiplusStartup(std::uintptr_t* token, const GdiplusStartupInput* input, void* /*output*/) {
    if (!token || !input || input->debugEventCallback) return InvalidParameter;
    if (input->gdiplusVersion != 1) return UnsupportedGdiplusVersion;
    if (fault::refuses("gdip.GdiplusStartup")) return GenericError;
    if (!gdi::noteModuleLoaded("gdiplus")) return OutOfMemory;
    *token = 1;
    return Ok;
}

} // namespace gdip
