#pragma once
// Reading the rest of a memory stream, as the decoders take their input.

#include "platform/imaging/error.h"

#include <cstdint>
#include <vector>

namespace ole {
class Stream;
}

namespace imaging {

// The bytes from the stream's position to its end; the position moves to the
// end. TooLarge beyond kMaxEncodedBytes, ReadFailed when the stream refuses.
Error readRestOfStream(ole::Stream& stream, std::vector<std::uint8_t>& out);

} // namespace imaging
