#pragma once
// Process services: which libraries are started, and memory copies.

#include "platform/gdi/types.h"

#include <cstddef>
#include <string_view>

namespace gdi {

// A non-null handle when the library `name` (case-insensitive, with or without
// ".dll") has been started in this process.
HMODULE GetModuleHandleA(const char* name);
// Called by a library of this layer when it starts, e.g. "gdiplus"; false
// when memory runs out.
bool noteModuleLoaded(std::string_view name);

// Copies `bytes` bytes; the ranges may overlap.
void RtlMoveMemory(void* destination, const void* source, std::size_t bytes);

} // namespace gdi
