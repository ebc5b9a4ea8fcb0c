/*
 * Converts lengths between the scale modes, using the twips in one unit of each mode as the common
 * measure. It also names a mode for ScaleUnits and rounds twips to pixels.
 */
#include "platform/toolkit/units.h"

#include <cmath>

namespace toolkit {

double twipsPerUnit(std::int32_t mode, Axis axis) {
    switch (mode) {
    case vbTwips:
        return 1.0;
    case vbPoints:
        return 20.0;
    case vbPixels:
        // With 15 twips per pixel, one inch (1440 twips) is 96 pixels.
        return kTwipsPerPixel;
    case vbCharacters:
        // A character cell is 120 twips wide and 240 twips high.
        return axis == Axis::Horizontal ? 120.0 : 240.0;
    case vbInches:
        return 1440.0;
    case vbMillimeters:
        return 1440.0 / 25.4;
    case vbCentimeters:
        return 1440.0 / 2.54;
    default:
        return 0.0;
    }
}

float convertScale(float value, std::int32_t fromMode, std::int32_t toMode, Axis axis) {
    double from = twipsPerUnit(fromMode, axis);
    double to = twipsPerUnit(toMode, axis);
    // Example: 2 inches to centimeters is 2 × 1440 / (1440 / 2.54) = 5.08.
    if (from == 0.0 || to == 0.0 || fromMode == toMode) return value;
    return static_cast<float>(static_cast<double>(value) * from / to);
}

std::string_view scaleUnitsName(std::int32_t mode) {
    switch (mode) {
    case vbPoints:
        return "Point";
    case vbPixels:
        return "Pixel";
    case vbCharacters:
        return "Character";
    case vbInches:
        return "Inch";
    case vbMillimeters:
        return "Millimeter";
    case vbCentimeters:
        return "Centimeter";
    default:
        // vbTwips and every unknown mode share this name.
        return "Twip";
    }
}

int twipsToPixel(std::int32_t twips) {
    // Rounds to nearest, halves away from zero: 22 twips is 1.47 px, giving 1; 23 twips is 1.53
    // px, giving 2.
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

} // namespace toolkit
