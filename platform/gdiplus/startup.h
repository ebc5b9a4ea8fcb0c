#pragma once
// Starting the library.

#include "platform/gdiplus/types.h"

namespace gdip {

// Starts the library for version 1 (UnsupportedGdiplusVersion otherwise) and
// stores a non-zero token. Afterwards gdi::GetModuleHandleA("gdiplus") finds
// the library. May be called more than once; nothing needs shutting down.
Status GdiplusStartup(std::uintptr_t* token, const GdiplusStartupInput* input, void* output);

} // namespace gdip
