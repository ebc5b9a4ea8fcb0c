/*
 * Keeps one process-wide clipboard: an open flag, the owner, and a map from format number to an
 * owned global memory block. Emptying, setting and closing work only after OpenClipboard has set
 * the open flag. SetClipboardData moves the caller's block out of the global-block table into the
 * map. Assigning the block to the format's entry frees whatever block that entry held before.
 */
#include "platform/gdi/clipboard.h"

#include "platform/common/fault.h"
#include "platform/gdi/global_block_p.h"
#include "platform/gdi/global_memory.h"

#include <map>
#include <new>

namespace gdi {

namespace {

struct Clipboard {
    bool open = false;
    HWND owner;
    std::map<unsigned, std::unique_ptr<detail::GlobalBlock>> formats;
};

Clipboard& clipboard() {
    static Clipboard c;
    return c;
}

} // namespace

bool OpenClipboard(HWND owner) {
    Clipboard& c = clipboard();
    if (c.open || fault::refuses("gdi.OpenClipboard")) return false;
    c.open = true;
    c.owner = owner;
    return true;
}

bool EmptyClipboard() {
    Clipboard& c = clipboard();
    if (!c.open || fault::refuses("gdi.EmptyClipboard")) return false;
    c.formats.clear();
    return true;
}

bool SetClipboardData(unsigned format, HGLOBAL block) {
    Clipboard& c = clipboard();
    if (!c.open || !GlobalSize(block) || fault::refuses("gdi.SetClipboardData")) return false;
    // The format's entry is made first: when memory runs out, the block
    // stays the caller's.
    std::unique_ptr<detail::GlobalBlock>* entry = nullptr;
    try {
        // operator[] inserts an entry for a format not yet held, which may allocate; an existing
        // format's entry is reused.
        entry = &c.formats[format];
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::unique_ptr<detail::GlobalBlock> taken = detail::takeGlobalBlock(block);
    if (!taken) return false;
    *entry = std::move(taken);
    return true;
}

bool CloseClipboard() {
    Clipboard& c = clipboard();
    if (!c.open || fault::refuses("gdi.CloseClipboard")) return false;
    c.open = false;
    c.owner = {};
    return true;
}

std::optional<std::span<const std::byte>> clipboardData(unsigned format) {
    const Clipboard& c = clipboard();
    auto it = c.formats.find(format);
    if (it == c.formats.end()) return std::nullopt;
    // The span points into the block the map owns, so emptying the clipboard or replacing the
    // format leaves it dangling.
    return std::span<const std::byte>(it->second->bytes.get(), it->second->size);
}

} // namespace gdi
