#pragma once
// Colours of the window: 0x00BBGGRR values, or 0x80000000 | index for a
// system colour, translated to the surface's premultiplied 0xAARRGGBB.

#include <cstdint>

namespace toolkit {

using OleColor = std::uint32_t;

// The system colours the window draws with.
namespace syscolor {
constexpr OleColor WindowFrame = 0x80000006;
constexpr OleColor InactiveBorder = 0x8000000B;
constexpr OleColor ButtonFace = 0x8000000F;
constexpr OleColor ButtonShadow = 0x80000010;
constexpr OleColor GrayText = 0x80000011;
constexpr OleColor ButtonText = 0x80000012;
constexpr OleColor Highlight3D = 0x80000014;
constexpr OleColor DarkShadow3D = 0x80000015;
} // namespace syscolor

// Opaque 0xFFRRGGBB for a colour value; an unknown system colour is black.
std::uint32_t toArgb(OleColor color);

} // namespace toolkit
