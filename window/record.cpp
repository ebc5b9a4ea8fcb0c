#include "window/form1.h"

namespace window {

void Form1::writeRecord() {}

void Form1::Command2_Click() {}

void Form1::Form_QueryUnload() {}

} // namespace window
