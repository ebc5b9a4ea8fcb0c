#pragma once
// Test-only fault injection for the platform layer.
//
// Each refusable operation asks `fault::refuses("<name>")` before it acts; a
// test arms a name to make the next calls of that operation fail the way the
// real platform would (a status, a negative result code, a null handle).
// Nothing in the program arms a fault, so the check is a single lookup in an
// empty table.

#include <string>
#include <string_view>

namespace fault {

// The name under which a test refuses memory. A test binary that links the
// tests' refusing allocator asks refuses(kAllocation) at every allocation, so
// arm(kAllocation, 1, n) makes the allocation n + 1 from then on fail as if
// memory had run out (operator new throws std::bad_alloc, the nothrow forms
// give null). The program never links that allocator.
constexpr std::string_view kAllocation = "alloc";

// Makes the operation `name` refuse. `times` < 0 refuses every call until
// cleared; otherwise only the next `times` calls refuse. `skip` calls pass
// first, so that the n-th allocation of an operation can be made to fail.
void arm(std::string_view name, int times = -1, int skip = 0);

// Lets `name` (or, with no argument, every operation) act again.
void clear(std::string_view name);
void clearAll();

// True when the operation `name` must refuse this call; counts the call.
bool refuses(std::string_view name);

// True while `name` is armed with refusals still to come.
bool pending(std::string_view name);

// Arms for the lifetime of a scope; for tests.
class Scoped {
  public:
    explicit Scoped(std::string_view name, int times = -1, int skip = 0) : m_name(name) {
        arm(name, times, skip);
    }
    ~Scoped() { clear(m_name); }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

  private:
    std::string m_name;
};

} // namespace fault
