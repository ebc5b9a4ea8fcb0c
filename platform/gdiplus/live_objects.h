#pragma once
// Leak accounting: the objects of this library that are alive, for tests that
// check that code gives back everything it makes.

#include <cstddef>

namespace gdip {

// The live images, graphics contexts and image attributes.
std::size_t liveObjectCount();

} // namespace gdip
