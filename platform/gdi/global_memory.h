#pragma once
// Movable global memory blocks, as the clipboard takes them.

#include "platform/gdi/types.h"

#include <cstddef>

namespace gdi {

constexpr unsigned GMEM_MOVEABLE = 0x0002;
constexpr unsigned GMEM_ZEROINIT = 0x0040;
constexpr unsigned GMEM_SHARE = 0x2000;

// A block of `bytes` bytes (uninitialised unless GMEM_ZEROINIT); none for 0
// bytes or a size that cannot be allocated.
HGLOBAL GlobalAlloc(unsigned flags, std::size_t bytes);
// The block's address, counting one more lock; null for a stale handle.
void* GlobalLock(HGLOBAL block);
// Counts one lock off; false for a stale handle or a block that is not locked.
bool GlobalUnlock(HGLOBAL block);
// Frees the block, locked or not; false for a stale handle, among them a block
// that the clipboard took over.
bool GlobalFree(HGLOBAL block);
// The block's size in bytes; 0 for a stale handle.
std::size_t GlobalSize(HGLOBAL block);

} // namespace gdi
