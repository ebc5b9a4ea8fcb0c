#pragma once
// A random source whose draws a test lists in advance.

#include "game/random_source.h"

#include <cstddef>
#include <vector>

namespace game::test {

class ScriptedRandom : public RandomSource {
  public:
    explicit ScriptedRandom(std::vector<double> draws) : RandomSource(0), m_draws(std::move(draws)) {}

    double uniform() override { return m_draws.at(m_next++); }
    std::size_t drawsTaken() const { return m_next; }

  private:
    std::vector<double> m_draws;
    std::size_t m_next = 0;
};

} // namespace game::test
