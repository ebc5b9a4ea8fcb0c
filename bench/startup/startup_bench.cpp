// The start-up of the game, from the start of its process to the first frame
// of the whole board presented (headless), beside decoding the game's
// pictures alone, measured in the same run and interleaved; and the peak
// memory of the game once the board is shown.
//
//   bench_startup [runs] [program folder]
//
// Each start-up is a fresh process (this binary again, in its child mode), so
// that loading, the fonts and every picture are paid for as at a real start.

#include "game/random_source.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/imaging/decoder.h"
#include "platform/toolkit/app.h"
#include "window/form1.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kGoal = 3.0;
constexpr const char* kChildMode = "--child";

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The child: the program's start-up on a headless screen, up to the first
// presented frame; then its peak memory in KiB on standard output.
int runStartup(const std::string& folder) {
    headless::HeadlessBackend backend(1920, 1049);
    toolkit::App app(backend);
    game::RandomSource random(game::RandomSource::timeOfDaySeed());
    window::Form1 form(app, random, folder);
    form.form().show();
    app.DoEvents();
    if (backend.presents() == 0 || app.Ended()) return 1;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld\n", usage.ru_maxrss);
    std::fflush(stdout);
    std::_Exit(0);
}

struct Startup {
    double milliseconds = 0;
    long peakKib = 0;
};

// One start-up in a fresh process, timed from just before it is spawned to
// its report after the first frame.
bool timeStartup(const std::string& self, const std::string& folder, Startup& out) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv{const_cast<char*>(self.c_str()), const_cast<char*>(kChildMode),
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

// Every picture the start-up loads: the window's artwork and the cards.
std::vector<std::string> gamePictures(const std::string& folder) {
    std::vector<std::string> files;
    for (const char* sub : {"art", "card"})
        for (const auto& entry : std::filesystem::directory_iterator(folder + "/" + sub))
            if (entry.path().extension() == ".png") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Decodes each picture once, to its straight ARGB frame.
double timeDecoding(const std::vector<std::string>& files) {
    const Clock::time_point start = Clock::now();
    for (const std::string& file : files) {
        std::unique_ptr<imaging::Decoder> decoder;
        imaging::Image frame;
        if (imaging::Decoder::openFile(file, decoder) != imaging::Error::None ||
            decoder->frame(0, frame) != imaging::Error::None) {
            std::fprintf(stderr, "cannot decode %s\n", file.c_str());
            std::exit(1);
        }
    }
    return millisecondsSince(start);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == kChildMode) return runStartup(argv[2]);

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string folder = argc > 2 ? argv[2] : GRENDAX_RUNTIME_DIR;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::vector<std::string> files = gamePictures(folder);
    if (files.empty()) {
        std::fprintf(stderr, "no pictures in %s/art and %s/card\n", folder.c_str(), folder.c_str());
        return 1;
    }

    std::vector<double> startups;
    std::vector<double> decodings;
    long peakKib = 0;
    for (int run = 0; run < runs; ++run) {
        Startup startup;
        if (!timeStartup(self, folder, startup)) {
            std::fprintf(stderr, "the start-up in %s did not reach its first frame\n", folder.c_str());
            return 1;
        }
        startups.push_back(startup.milliseconds);
        peakKib = std::max(peakKib, startup.peakKib);
        decodings.push_back(timeDecoding(files));
    }

    const double startup = median(startups);
    const double decoding = median(decodings);
    const double ratio = startup / decoding;
    std::printf("start-up to the first frame   %8.1f ms (median of %d processes)\n", startup, runs);
    std::printf("decoding its %zu pictures alone %8.1f ms\n", files.size(), decoding);
    std::printf("ratio %.2f, goal %.1f: %s\n", ratio, kGoal, ratio <= kGoal ? "ok" : "MISSED");
    std::printf("peak memory after the start-up %6.1f MiB\n", static_cast<double>(peakKib) / 1024);
    return ratio <= kGoal ? 0 : 1;
}
