#pragma once
// The end of the program when memory runs out: the game cannot go on from a
// step half done, so it says why on standard error and in a message box (if
// one can still be shown) and ends with a non-zero status. Reached from
// main, around the making of the window and the event loop, and from every
// event handler of Form1, the start-up among them.

#include "platform/toolkit/app.h"

namespace window {

inline constexpr const char* kOutOfMemoryText = "Недостаточно памяти, игра будет закрыта.";
inline constexpr int kOutOfMemoryStatus = 1;

// Says that memory ran out and ends the program (with ExitProcess, the
// process exits here). Allocates nothing before the line on standard error.
void endOutOfMemory(toolkit::App& app) noexcept;

} // namespace window
