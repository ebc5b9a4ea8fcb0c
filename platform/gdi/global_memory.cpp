/*
 * Keeps global memory blocks in a handle table reached through blocks(). GlobalAlloc adds a block,
 * GlobalLock and GlobalUnlock only count locks on it, and GlobalFree or takeGlobalBlock removes it
 * from the table, after which its handle fails every call here. Freeing ignores the lock count.
 */
#include "platform/gdi/global_memory.h"

#include "platform/common/fault.h"
#include "platform/common/try_make.h"
#include "platform/gdi/global_block_p.h"

#include <new>

namespace gdi {

namespace detail {
namespace {

// Blocks are refused beyond this size rather than risk an allocation that
// takes the machine down.
constexpr std::size_t kMaxBlockBytes = std::size_t{1} << 30;

platform::HandleTable<GlobalBlock, GlobalTag>& blocks() {
    static platform::HandleTable<GlobalBlock, GlobalTag> table;
    return table;
}

} // namespace

std::unique_ptr<GlobalBlock> takeGlobalBlock(HGLOBAL handle) {
    return blocks().take(handle);
}

std::size_t liveGlobalBlockCount() {
    return blocks().size();
}

} // namespace detail

using detail::blocks;
using detail::GlobalBlock;

HGLOBAL GlobalAlloc(unsigned flags, std::size_t bytes) {
    // Zero bytes, more than 1 << 30 bytes, or an armed fault give a null handle before anything is
    // allocated.
    if (bytes == 0 || bytes > detail::kMaxBlockBytes || fault::refuses("gdi.GlobalAlloc")) return {};
    auto block = platform::tryMakeUnique<GlobalBlock>();
    if (!block) return {};
    // The trailing () value-initialises the array, so GMEM_ZEROINIT yields zeros. The nothrow form
    // turns a failed allocation into a null pointer, which is checked next.
    block->bytes.reset((flags & GMEM_ZEROINIT) ? new (std::nothrow) std::byte[bytes]()
                                               : new (std::nothrow) std::byte[bytes]);
    if (!block->bytes) return {};
    block->size = bytes;
    return blocks().add(std::move(block));
}

void* GlobalLock(HGLOBAL handle) {
    GlobalBlock* block = blocks().get(handle);
    if (!block || fault::refuses("gdi.GlobalLock")) return nullptr;
    // The count gates only GlobalUnlock; the bytes never move, so every lock of a block returns
    // the same address.
    ++block->locks;
    return block->bytes.get();
}

bool GlobalUnlock(HGLOBAL handle) {
    GlobalBlock* block = blocks().get(handle);
    if (!block || block->locks == 0) return false;
    --block->locks;
    return true;
}

bool GlobalFree(HGLOBAL handle) {
    return blocks().remove(handle);
}

std::size_t GlobalSize(HGLOBAL handle) {
    const GlobalBlock* block = blocks().get(handle);
    return block ? block->size : 0;
}

} // namespace gdi
