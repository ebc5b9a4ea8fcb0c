/*
 * Keeps every recorded drawing in one handle table that is built on first use and shared by the
 * whole process. Create, delete and lookup all reach it only through the handle.
 */
#include "platform/ole/recording.h"

#include "platform/common/fault.h"
#include "platform/common/try_make.h"

#include <memory>

namespace ole {

namespace {

platform::HandleTable<RecordedDrawing, RecordingTag>& recordings() {
    static platform::HandleTable<RecordedDrawing, RecordingTag> table;
    return table;
}

} // namespace

HRECORDING CreateRecording(RecordedDrawing drawing) {
    // A frame under 1 x 1, such as width 0, gives the empty handle and leaves the table untouched.
    if (drawing.width < 1 || drawing.height < 1 || fault::refuses("ole.CreateRecording")) return {};
    return recordings().add(platform::tryMakeUnique<RecordedDrawing>(std::move(drawing)));
}

bool DeleteRecording(HRECORDING recording) {
    return recordings().remove(recording);
}

const RecordedDrawing* recordedDrawing(HRECORDING recording) {
    return recordings().get(recording);
}

} // namespace ole
