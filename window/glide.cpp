#include "window/form1.h"

namespace window {

void Form1::Timer1_Timer() {}

} // namespace window
