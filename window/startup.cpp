#include "window/form1.h"

namespace window {

void Form1::Form_Activate() {}

} // namespace window
