#pragma once
// The colours every picture shares: dark blue-grey metal, steel edges and a
// cyan accent, with the window's own label colours where a picture echoes
// one of its controls.

#include "tools/artwork/canvas.h"

namespace artwork::palette {

constexpr Rgba kInk{8, 11, 16};
constexpr Rgba kBodyTop{38, 47, 63};
constexpr Rgba kBodyBottom{16, 20, 28};
constexpr Rgba kPlateTop{66, 82, 106};
constexpr Rgba kPlateBottom{34, 43, 58};
constexpr Rgba kSteelLight{178, 194, 214};
constexpr Rgba kSteel{116, 134, 158};
constexpr Rgba kSteelDark{58, 70, 88};
constexpr Rgba kAccent{80, 204, 236};
constexpr Rgba kText{242, 246, 252};
constexpr Rgba kTextDim{168, 182, 200};
constexpr Rgba kCoreTop{168, 36, 42};
constexpr Rgba kCoreBottom{84, 14, 20};
constexpr Rgba kHeart{232, 62, 70};
constexpr Rgba kWarm{255, 178, 84};
// The core's Mind counter is black on golden yellow, its Power white on black.
constexpr Rgba kMind{255, 232, 39};
constexpr Rgba kMindDark{214, 176, 8};
constexpr Rgba kPower{34, 34, 38};
constexpr Rgba kPowerDark{6, 6, 8};

} // namespace artwork::palette
