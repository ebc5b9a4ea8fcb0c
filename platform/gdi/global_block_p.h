#pragma once
// Global memory blocks, shared by the global-memory calls and the clipboard
// that takes blocks over. Private to the gdi library.

#include "platform/gdi/types.h"

#include <cstddef>
#include <memory>

namespace gdi::detail {

struct GlobalBlock {
    std::unique_ptr<std::byte[]> bytes;
    std::size_t size = 0;
    int locks = 0;
};

// Takes the block out of its table: its handle goes stale.
std::unique_ptr<GlobalBlock> takeGlobalBlock(HGLOBAL handle);

// The blocks that are alive and not taken over.
std::size_t liveGlobalBlockCount();

} // namespace gdi::detail
