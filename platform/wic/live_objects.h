#pragma once
// Leak accounting: the objects of this component that are alive, for tests
// that check that code gives back everything it makes.

#include <cstddef>

namespace wic {

// The live factories, decoders and bitmap sources (frames, converters and
// scalers), counting the handles not yet released.
std::size_t liveObjectCount();

} // namespace wic
