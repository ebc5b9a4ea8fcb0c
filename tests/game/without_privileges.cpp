/*
 * Runs a boolean check without root rights. For an ordinary user it just calls the check. For root
 * it forks, the child drops its supplementary groups, group and user to kNobody, and the child's
 * exit status carries the answer back. The parent waits for the child and turns a failed fork, a
 * failed drop of root or an abnormal exit into an empty result.
 */
#include "without_privileges.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace game::test {

namespace {
constexpr uid_t kNobody = 65534;
// Child exit codes: 0 and 1 carry the check's answer, and 2 says that root could not be given up.
constexpr int kTrue = 0;
constexpr int kFalse = 1;
constexpr int kNoChild = 2;
} // namespace

std::optional<bool> withoutPrivileges(const std::function<bool()>& check) {
    if (geteuid() != 0) return check();
    pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        // Groups and group id come first, since after setuid the process no longer has the right
        // to change them; _exit skips the exit handlers and stdio flushes inherited from the
        // parent.
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(kNoChild);
        // Whatever the check changes in the child's memory, gtest failures included, stays in the
        // child; only the answer reaches the parent.
        _exit(check() ? kTrue : kFalse);
    }
    int status = 0;
    // A failed wait, or a child killed by a signal, gives nothing.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return std::nullopt;
    if (WEXITSTATUS(status) == kNoChild) return std::nullopt;
    return WEXITSTATUS(status) == kTrue;
}

} // namespace game::test
