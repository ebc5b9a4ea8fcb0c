#pragma once
// How much memory a piece of work takes at its peak, as the system sees it.

#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace game::test {

// How far the resident set grows while `work` runs, in bytes, or -1 when it
// cannot be measured. The work runs in a child process, whose high-water mark
// starts at its size at the fork, so nothing the caller allocated and freed
// before counts. The child ends without running destructors.
inline long long residentPeakGrowth(const std::function<void()>& work) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        work();
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        const long long growth = (after.ru_maxrss - before.ru_maxrss) * 1024LL; // ru_maxrss is in KiB
        const bool sent = write(pipeEnds[1], &growth, sizeof growth) == sizeof growth;
        _exit(sent ? 0 : 1);
    }
    close(pipeEnds[1]);
    long long growth = -1;
    if (child < 0 || read(pipeEnds[0], &growth, sizeof growth) != sizeof growth) growth = -1;
    close(pipeEnds[0]);
    int status = 0;
    if (child > 0 && (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0))
        growth = -1;
    return growth;
}

} // namespace game::test
