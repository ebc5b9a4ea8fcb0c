/*
 * Raises the control's own errors as ControlError with their number and text, and gives bad_alloc
 * the out-of-memory description.
 */
#include "image_control/control_error.h"

#include <new>

namespace imgctl {

void raiseOverflow() {
    throw ControlError(kErrOverflow, "Overflow");
}

void raiseSubscriptOutOfRange() {
    throw ControlError(kErrSubscriptOutOfRange, "Subscript out of range");
}

std::string describeError(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "Out of memory";
    return e.what();
}

} // namespace imgctl
