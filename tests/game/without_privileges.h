#pragma once
// Runs a check as an ordinary user. The tests may run as root, for whom file
// permissions stop nothing; then the check runs in a child process that has
// given up root first.

#include <functional>
#include <optional>

namespace game::test {

// The result of `check`, run in this process for an ordinary user, or in a
// child that has become the user "nobody" for root; nothing when the child
// cannot be started or cannot give up root.
std::optional<bool> withoutPrivileges(const std::function<bool()>& check);

} // namespace game::test
