// The start-up of the game, from the start of its process to the first frame
// of the whole board presented (headless), beside decoding the game's
// pictures alone in a process of its own; and the peak memory of the game
// once the board is shown.
//
//   bench_startup [start-ups a round] [program folder]
//
// Each start-up is a fresh process (this binary again, in its child mode), so
// that loading, the fonts and every picture are paid for as at a real start.
// The decoding is a fresh process too, timed the same way: spawning it,
// loading the program, the first touch of its memory and a new task's place
// among the machine's other work cost both figures alike, and on a busy
// machine they grow with its load. Decoding inside this long-lived process
// instead would leave them to the start-up alone, and the ratio would follow
// the machine's load rather than the start-up.
//
// Every process runs on the CPU the benchmark started on. The CPUs of a busy
// (virtual) machine are not equally fast at a given time, and each fresh
// process lands on any of them: a start-up on a slowed CPU beside a decoding
// on a fast one, or the reverse, would split the pairs' ratios in two.
//
// The two alternate in rounds: each start-up is paired with the decoding run
// next to it, the order swapped every other time so that neither always
// follows the other, and a round's ratio is the median of its pairs' ratios,
// so that a slow stretch of the machine, which slows both figures of a pair
// alike, moves a pair's ratio less than it moves either figure. Rounds repeat
// until the median of their ratios settles, as the paired benchmarks do, and
// that median is what is compared with the goal.

#include "game/random_source.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/imaging/decoder.h"
#include "platform/toolkit/app.h"
#include "window/form1.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Both processes pay for starting; beside that, the start-up's own work (the
// fonts, building the window, painting the first frame) brings it to about
// 1.8 times the decoding process, 1.74 to 1.83 on a busy machine. A start-up
// that decodes its pictures twice comes to 2.1 and more: less than one
// decoding more, since the memory the first decoding leaves behind spares the
// rest of the start-up its first touch. The goal lies between the two.
constexpr double kGoal = 1.95;
constexpr const char* kStartupMode = "--child";
constexpr const char* kDecodingMode = "--decode";
constexpr std::size_t kMinRounds = 5;
constexpr std::size_t kMaxRounds = 9;
constexpr double kSettled = 0.01;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Every picture the start-up loads: the window's artwork and the cards.
std::vector<std::string> gamePictures(const std::string& folder) {
    std::vector<std::string> files;
    for (const char* sub : {"art", "card"})
        for (const auto& entry : std::filesystem::directory_iterator(folder + "/" + sub))
            if (entry.path().extension() == ".png") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// A child's report to the parent: its peak memory in KiB on standard output.
[[noreturn]] void reportPeakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld\n", usage.ru_maxrss);
    std::fflush(stdout);
    std::_Exit(0);
}

// The start-up child: the program's start-up on a headless screen, up to the
// first presented frame.
int runStartup(const std::string& folder) {
    headless::HeadlessBackend backend(1920, 1049);
    toolkit::App app(backend);
    game::RandomSource random(game::RandomSource::timeOfDaySeed());
    window::Form1 form(app, random, folder);
    form.form().show();
    app.DoEvents();
    if (backend.presents() == 0 || app.Ended()) return 1;
    reportPeakMemory();
}

// The decoding child: each of the start-up's pictures decoded once, to its
// straight ARGB frame.
int runDecoding(const std::string& folder) {
    for (const std::string& file : gamePictures(folder)) {
        std::unique_ptr<imaging::Decoder> decoder;
        imaging::Image frame;
        if (imaging::Decoder::openFile(file, decoder) != imaging::Error::None ||
            decoder->frame(0, frame) != imaging::Error::None) {
            std::fprintf(stderr, "cannot decode %s\n", file.c_str());
            return 1;
        }
    }
    reportPeakMemory();
}

struct ChildRun {
    double milliseconds = 0;
    long peakKib = 0;
};

// One child in a fresh process, timed from just before it is spawned to its
// report.
bool timeChild(const std::string& self, const char* mode, const std::string& folder, ChildRun& out) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv{const_cast<char*>(self.c_str()), const_cast<char*>(mode),
                            const_cast<char*>(folder.c_str()), nullptr};
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return false;
    }
    char report[64] = {};
    std::size_t got = 0;
    while (got < sizeof report - 1) {
        ssize_t n = read(pipeEnds[0], report + got, sizeof report - 1 - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
        if (report[got - 1] == '\n') break;
    }
    out.milliseconds = millisecondsSince(start);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    out.peakKib = std::atol(report);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && out.peakKib > 0;
}

// Keeps this process, and the children it spawns after, on the CPU it runs
// on now.
void stayOnThisCpu() {
    const int cpu = sched_getcpu();
    if (cpu < 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    sched_setaffinity(0, sizeof one, &one);
}

struct Pair {
    double startup = 0;
    double decoding = 0;
};

struct Measurement {
    std::vector<Pair> pairs;
    std::vector<double> roundRatios;
    long peakKib = 0;
};

// One round of `repetitions` start-ups, each beside a decoding; its ratio is
// the median of its pairs' ratios.
bool runRound(const std::string& self, const std::string& folder, int repetitions, Measurement& measured) {
    std::vector<double> ratios;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        const bool decodingFirst = repetition % 2 == 1;
        ChildRun startup;
        ChildRun decoding;
        if (decodingFirst && !timeChild(self, kDecodingMode, folder, decoding)) return false;
        if (!timeChild(self, kStartupMode, folder, startup)) {
            std::fprintf(stderr, "the start-up in %s did not reach its first frame\n", folder.c_str());
            return false;
        }
        if (!decodingFirst && !timeChild(self, kDecodingMode, folder, decoding)) return false;
        measured.pairs.push_back({startup.milliseconds, decoding.milliseconds});
        measured.peakKib = std::max(measured.peakKib, startup.peakKib);
        ratios.push_back(startup.milliseconds / decoding.milliseconds);
    }
    measured.roundRatios.push_back(median(ratios));
    return true;
}

// The median of the rounds' ratios has settled when it moves by less than 1%
// with the last round, after at least five rounds, or after nine. Five, not
// the paired benchmarks' three: a start-up decoding its pictures twice lies
// only about 15% above the real one, and a round on a busy machine can land
// 5% off.
bool settled(const std::vector<double>& roundRatios) {
    if (roundRatios.size() >= kMaxRounds) return true;
    if (roundRatios.size() < kMinRounds) return false;
    const double now = median(roundRatios);
    const double before = median({roundRatios.begin(), roundRatios.end() - 1});
    return std::abs(now - before) <= kSettled * before;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == kStartupMode) return runStartup(argv[2]);
    if (argc == 3 && std::string(argv[1]) == kDecodingMode) return runDecoding(argv[2]);

    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::string folder = argc > 2 ? argv[2] : GRENDAX_RUNTIME_DIR;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::size_t pictures = gamePictures(folder).size();
    if (pictures == 0) {
        std::fprintf(stderr, "no pictures in %s/art and %s/card\n", folder.c_str(), folder.c_str());
        return 1;
    }

    stayOnThisCpu();
    // A first round of one pair, left out of the figures, so that no counted
    // round pays for the first reads of the program and the pictures.
    Measurement warmUp;
    if (!runRound(self, folder, 1, warmUp)) return 1;
    Measurement measured;
    measured.peakKib = warmUp.peakKib;
    while (!settled(measured.roundRatios))
        if (!runRound(self, folder, repetitions, measured)) return 1;

    std::vector<double> startups;
    std::vector<double> decodings;
    for (const Pair& pair : measured.pairs) {
        startups.push_back(pair.startup);
        decodings.push_back(pair.decoding);
    }
    const std::vector<double>& rounds = measured.roundRatios;
    const double ratio = median(rounds);
    const bool met = ratio <= kGoal;
    std::printf("%zu rounds of %d start-ups, each beside a decoding; ratio: the median of the rounds'\n",
                rounds.size(), repetitions);
    std::printf("start-up to the first frame      %8.1f ms (median of %zu processes)\n", median(startups),
                startups.size());
    std::printf("decoding its %zu pictures alone   %8.1f ms (median of %zu processes)\n", pictures,
                median(decodings), decodings.size());
    std::printf("ratio %.2f (rounds %.2f..%.2f), goal %.2f: %s\n", ratio,
                *std::min_element(rounds.begin(), rounds.end()),
                *std::max_element(rounds.begin(), rounds.end()), kGoal, met ? "ok" : "MISSED");
    std::printf("peak memory after the start-up  %6.1f MiB\n", static_cast<double>(measured.peakKib) / 1024);
    return met ? 0 : 1;
}
