#pragma once

#include <string>

namespace game {

// The folder that holds the running executable, where the data files lie.
// Falls back to the working folder in the unlikely case that the system
// cannot tell.
std::string programFolder();

} // namespace game
