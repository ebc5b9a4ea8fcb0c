// Reading the game's text files in the shapes that cost the reader most, at
// the largest size it accepts and at an eighth of it, beside reading the same
// bytes with one read(): the time per MiB should be the same at both sizes.
//
// Counters: `s_per_MiB` is the time per MiB of file; `peak_MiB` how far the
// resident set grew during one read, measured once in a child process, and
// `bound_MiB` the most the reader may take: eight times the file plus 16 MiB.
// A peak above its bound, or one that cannot be measured, fails the run.

#include "game/csv_reader.h"
#include "testing/resident_peak.h"
#include "testing/temp_folder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kMiB = 1 << 20;
constexpr std::size_t kSizes[] = {8 * kMiB, 64 * kMiB}; // 64 MiB is the largest file read
constexpr std::size_t kLargest = 64 * kMiB;

// Set by a case whose peak is above its bound; the run then ends with a
// failure status, so that the benchmark script fails too.
bool g_boundMissed = false;

struct Shape {
    const char* name;
    std::string_view unit; // repeated to fill the file
};

constexpr Shape kShapes[] = {
    {"separators", ";"},
    {"line_feeds", "\n"},
    {"crlf_line_ends", "\r\n"},
    {"empty_field_pairs", ";\n"},
    {"one_long_line", "z"},
    {"three_byte_characters", "\x85"},
    {"card_lines", "\xDF\xE4\xF0\xEE;1;6;5/6;01;D1;S;AL\r\n"},
};

void readCsv(const std::string& folder, std::size_t) {
    game::Outcome<game::CsvRows> rows = game::ReadCsv(folder, "data.csv");
    if (!rows || rows.value().empty()) std::abort();
    benchmark::DoNotOptimize(rows.value().size());
}

// The reference reads into one buffer made once for the largest file, so that
// its time is the read's and not that of a fresh mapping per repetition. The
// buffer is made untouched: a peak measured in a child counts only the pages
// the read fills.
char* referenceBuffer() {
    static const std::unique_ptr<char[]> buffer(new char[kLargest]);
    return buffer.get();
}

void readOnce(const std::string& folder, std::size_t size) {
    const int file = open((folder + "/data.csv").c_str(), O_RDONLY | O_CLOEXEC);
    char* bytes = referenceBuffer();
    if (file < 0 || size > kLargest || read(file, bytes, size) != static_cast<ssize_t>(size)) std::abort();
    close(file);
    benchmark::DoNotOptimize(bytes);
}

using Work = void (*)(const std::string&, std::size_t);

void measure(benchmark::State& state, Work work, const std::string& folder, std::size_t size,
             double peakMiB) {
    const double sizeMiB = static_cast<double>(size) / kMiB;
    const double boundMiB = 8 * sizeMiB + 16;
    if (peakMiB < 0 || peakMiB >= boundMiB) {
        g_boundMissed = true;
        state.SkipWithError(peakMiB < 0 ? "the peak could not be measured" : "the peak is above the bound");
    }
    for (auto _ : state)
        work(folder, size);
    state.counters["s_per_MiB"] = benchmark::Counter(sizeMiB, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
    state.counters["peak_MiB"] = peakMiB;
    state.counters["bound_MiB"] = boundMiB;
}

void registerPair(const std::string& name, const std::string& folder, std::size_t size) {
    const std::pair<const char*, Work> kinds[] = {{"ours", readCsv}, {"read", readOnce}};
    for (auto [kind, work] : kinds) {
        const double peakMiB =
            static_cast<double>(game::test::residentPeakGrowth([&] { work(folder, size); })) / kMiB;
        benchmark::RegisterBenchmark((kind + name).c_str(), measure, work, folder, size, peakMiB)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // One folder per file, so that all the files exist while the cases run in any order.
    std::vector<std::unique_ptr<game::test::TempFolder>> folders;
    for (const Shape& shape : kShapes)
        for (std::size_t size : kSizes) {
            folders.push_back(std::make_unique<game::test::TempFolder>());
            folders.back()->writeRepeated("data.csv", shape.unit, size);
            registerPair("/csv/" + std::string(shape.name) + "/" + std::to_string(size / kMiB) + "MiB",
                         folders.back()->path(), size);
        }
    // The peaks are measured; now the buffer is touched once, so that no
    // repetition pays for its first page faults.
    std::memset(referenceBuffer(), 0, kLargest);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_boundMissed ? 1 : 0;
}
