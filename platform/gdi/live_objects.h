#pragma once
// Leak accounting: the objects of this layer that are alive, for tests that
// check that code gives back everything it makes.

#include <cstddef>

namespace gdi {

// The live device contexts, bitmaps, brushes, icons and global memory blocks.
// The stock bitmap, which lives as long as the process, and the blocks that
// the clipboard took over are not counted; nor are windows, which the toolkit
// registers.
std::size_t liveObjectCount();

} // namespace gdi
