#pragma once
// Recorded drawings: the stand-in for the two metafile kinds of picture. A
// recording is a frame of a size in HIMETRIC units and the rectangle fills
// drawn on it, replayed in order when the picture is rendered.

#include "platform/gdi/types.h"

#include <cstdint>
#include <vector>

namespace ole {

using HRECORDING = platform::Handle<struct RecordingTag>;

struct RecordedFill {
    gdi::RECT rect; // HIMETRIC, from the frame's top-left corner, y downwards
    gdi::COLORREF colour;
};

struct RecordedDrawing {
    std::int32_t width = 0;  // HIMETRIC
    std::int32_t height = 0; // HIMETRIC
    std::vector<RecordedFill> fills;
};

// None for a frame that is not at least 1 x 1.
HRECORDING CreateRecording(RecordedDrawing drawing);
bool DeleteRecording(HRECORDING recording);
// The drawing, or null for a stale handle; valid until the recording is deleted.
const RecordedDrawing* recordedDrawing(HRECORDING recording);

} // namespace ole
