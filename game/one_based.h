#pragma once
// A fixed array indexed 1..N, the way the game's rules count cards, row
// positions, dice, combinations and slots. Index 0 is not an element.
//
// Every index is checked, whatever the build type, unless the build defines
// GRENDAX_CHECK_INDEXES as 0 (only the release build does): a test build
// must stop at the first index outside the range.

#include <array>
#include <cstdio>
#include <cstdlib>

#ifndef GRENDAX_CHECK_INDEXES
#define GRENDAX_CHECK_INDEXES 1
#endif

namespace game {

template <class T, int N> class OneBased {
  public:
    static constexpr int kSize = N;
    static constexpr bool kChecked = GRENDAX_CHECK_INDEXES != 0;

    T& operator[](int i) {
        check(i);
        return m_items[static_cast<std::size_t>(i - 1)];
    }
    const T& operator[](int i) const {
        check(i);
        return m_items[static_cast<std::size_t>(i - 1)];
    }

    void fill(const T& value) { m_items.fill(value); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    bool operator==(const OneBased&) const = default;

  private:
    static void check([[maybe_unused]] int i) {
        if constexpr (kChecked) {
            if (i < 1 || i > N) {
                std::fprintf(stderr, "OneBased: index %d outside 1..%d\n", i, N);
                std::abort();
            }
        }
    }

    std::array<T, N> m_items{};
};

} // namespace game
