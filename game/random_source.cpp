#include "game/random_source.h"

#include <chrono>

namespace game {

std::uint64_t RandomSource::timeOfDaySeed() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count());
}

double RandomSource::uniform() {
    // The top 53 bits make a double in [0, 1) with every value equally likely;
    // std::generate_canonical may return 1.0 on some libraries.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

} // namespace game
