#pragma once
// Run-time errors raised by the image control's own code.
//
// The control reports trouble in two ways: platform calls fail through a
// status or a null handle, which is no error at all, while faults of the
// control's own arithmetic and allocation, an unusable byte buffer and failing
// results of the imaging component are raised as `ControlError` (or arrive as
// std::bad_alloc) and end up in `LastError` through the trapping operations.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace imgctl {

class ControlError : public std::runtime_error {
  public:
    ControlError(std::int32_t number, const std::string& description)
        : std::runtime_error(description), m_number(number) {}

    // The error number: a small code of the control's own, or the failing
    // result code of the imaging component.
    std::int32_t number() const { return m_number; }

  private:
    std::int32_t m_number;
};

constexpr std::int32_t kErrOutOfMemory = 7;
constexpr std::int32_t kErrOverflow = 6;
constexpr std::int32_t kErrSubscriptOutOfRange = 9;

[[noreturn]] void raiseOverflow();
[[noreturn]] void raiseSubscriptOutOfRange();

// The description an error carries into `LastError`.
std::string describeError(const std::exception& e);

} // namespace imgctl
