#pragma once
// A font of the window: a name as the font menu gives it, a size in points
// and the bold flag.

#include <string>

namespace toolkit {

struct Font {
    std::string Name = "Inter";
    float Size = 9.75f;
    bool Bold = false;

    friend bool operator==(const Font&, const Font&) = default;
};

// The em height in pixels of a size in points on the 96 dpi screen.
int fontPixelSize(float points);

} // namespace toolkit
