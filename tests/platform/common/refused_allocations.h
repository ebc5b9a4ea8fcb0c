#pragma once
// Refusing each allocation of a platform call in turn: the call must give its
// failure value every time, never let std::bad_alloc out, and keep nothing it
// made. Needs the refusing allocator linked into the test binary.

#include "platform/common/fault.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <new>
#include <ostream>
#include <string>

namespace faulttest {

// A platform call for a table of cases: `attempt` as refuseEachAllocation
// takes it.
struct Call {
    const char* what;
    std::function<bool()> attempt;
};
inline void PrintTo(const Call& c, std::ostream* os) {
    *os << c.what;
}
// The case's test name: its words joined by underscores.
inline std::string callName(const testing::TestParamInfo<Call>& info) {
    std::string name = info.param.what;
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name;
}

// `attempt` makes the call once and frees whatever it made; it returns true
// when the call succeeded and allocates nothing of its own besides platform
// calls. `live` counts the objects of the layer. The attempt first runs with
// every allocation granted (what is made once for the process, such as
// tables and caches, is then there); then its first allocation is refused,
// then its second, and so on, until an attempt runs without reaching a
// refused one. Returns the number of allocations the attempt made.
inline int refuseEachAllocation(const std::string& what, const std::function<bool()>& attempt,
                                const std::function<std::size_t()>& live) {
    constexpr int kMostAllocations = 1000;
    EXPECT_TRUE(attempt()) << what << " fails with every allocation granted";
    const std::size_t before = live();
    for (int n = 0; n < kMostAllocations; ++n) {
        fault::arm(fault::kAllocation, 1, n);
        bool succeeded = false;
        bool threw = false;
        try {
            succeeded = attempt();
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        const bool reached = !fault::pending(fault::kAllocation);
        fault::clear(fault::kAllocation);
        EXPECT_FALSE(threw) << what << ": std::bad_alloc escaped when allocation " << n + 1 << " failed";
        EXPECT_EQ(live(), before) << what << ": kept objects when allocation " << n + 1 << " failed";
        if (threw) return n;
        if (!reached) {
            EXPECT_TRUE(succeeded) << what << " fails with every allocation granted";
            return n;
        }
    }
    ADD_FAILURE() << what << " makes more than " << kMostAllocations << " allocations";
    return kMostAllocations;
}

} // namespace faulttest
