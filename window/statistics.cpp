#include "window/form1.h"

namespace window {

void Form1::ShowStat() {}

} // namespace window
