#pragma once
// The game's one random source. The program seeds it once from the time of
// day; tests seed it with a fixed number, or override uniform() to script
// the draws.

#include <cstdint>
#include <random>

namespace game {

class RandomSource {
  public:
    explicit RandomSource(std::uint64_t seed) : m_engine(seed) {}
    virtual ~RandomSource() = default;

    // The seed the program uses: the time of day, to the nanosecond.
    static std::uint64_t timeOfDaySeed();

    // One uniform draw in [0, 1).
    virtual double uniform();

  private:
    std::mt19937_64 m_engine;
};

} // namespace game
