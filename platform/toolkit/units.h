#pragma once
// Lengths on the window: every position and size is kept in twips (1/15 of a
// pixel on the 96 dpi screen) and converted to the unit a container measures
// in when it is read or written.

#include "platform/gdi/dc.h"

#include <cstdint>
#include <string_view>

namespace toolkit {

// The screen's own figure, so that the toolkit and its device contexts agree.
constexpr int kTwipsPerPixel = gdi::kTwipsPerPixel;

// Scale modes as the hosted controls and the containers name them.
enum ScaleMode : std::int32_t {
    vbTwips = 1,
    vbPoints = 2,
    vbPixels = 3,
    vbCharacters = 4,
    vbInches = 5,
    vbMillimeters = 6,
    vbCentimeters = 7,
};

enum class Axis { Horizontal, Vertical };

// Twips in one unit of `mode` along `axis`; 0 for a mode outside 1 to 7.
double twipsPerUnit(std::int32_t mode, Axis axis);

// Converts a length between two scale modes; a mode outside 1 to 7 leaves the
// value unconverted.
float convertScale(float value, std::int32_t fromMode, std::int32_t toMode, Axis axis);

// The name of a container's unit as the ambient property `ScaleUnits` gives it.
std::string_view scaleUnitsName(std::int32_t mode);

// Twips to whole pixels for drawing, rounding to the nearest pixel.
int twipsToPixel(std::int32_t twips);

} // namespace toolkit
