#pragma once
// OLE colours: 0x00BBGGRR, or 0x80000000 | index for a system colour.

#include "platform/common/hresult.h"
#include "platform/gdi/types.h"

#include <cstdint>

namespace ole {

using OLE_COLOR = std::uint32_t;

// A plain colour passes unchanged; a system colour is resolved from the table
// of the classic system colours. E_INVALIDARG for an unknown index or any
// other form; E_POINTER for a null `out`. The palette is not consulted.
HRESULT OleTranslateColor(OLE_COLOR colour, gdi::HPALETTE palette, gdi::COLORREF* out);

} // namespace ole
