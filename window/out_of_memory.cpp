#include "window/out_of_memory.h"

#include <cstdio>
#include <new>

namespace window {

void endOutOfMemory(toolkit::App& app) noexcept {
    std::fputs("GRENDAX: ", stderr);
    std::fputs(kOutOfMemoryText, stderr);
    std::fputs("\n", stderr);
    // The box needs memory of its own; without it the line above is all.
    try {
        app.MsgBox(kOutOfMemoryText);
    } catch (const std::bad_alloc&) {
    }
    app.End(kOutOfMemoryStatus);
}

} // namespace window
