#pragma once
// An in-process clipboard holding one global memory block per format.

#include "platform/gdi/types.h"

#include <cstddef>
#include <optional>
#include <span>

namespace gdi {

constexpr unsigned CF_DIB = 8;
constexpr unsigned CF_DIBV5 = 17;

// Opens the clipboard for `owner` (may be none); false while it is open.
bool OpenClipboard(HWND owner);
// Frees every block the clipboard holds; false unless it is open.
bool EmptyClipboard();
// Takes the block over as the data of `format`, replacing and freeing what the
// format held: from then on the block belongs to the clipboard and its handle
// is no longer valid for the caller. False (the block stays the caller's)
// unless the clipboard is open and the block is live.
bool SetClipboardData(unsigned format, HGLOBAL block);
// False unless it is open.
bool CloseClipboard();

// The bytes the clipboard holds for `format`, valid until the clipboard
// changes; nothing when it holds none.
std::optional<std::span<const std::byte>> clipboardData(unsigned format);

} // namespace gdi
