// Replays a fuzzer's corpus without libFuzzer: every file of the folders given
// is fed once to the harness linked beside this file, in name order, so that
// the ordinary builds and their sanitizers run each input the fuzzer kept.
// Usage: <harness>_replay <folder>...; fails on an empty or unreadable folder.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " <corpus folder>...\n";
        return 2;
    }
    for (int a = 1; a < argc; ++a) {
        std::error_code error;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(argv[a], error))
            if (entry.is_regular_file()) files.push_back(entry.path());
        if (error || files.empty()) {
            std::cerr << argv[a] << ": no inputs to replay\n";
            return 1;
        }
        std::sort(files.begin(), files.end());
        for (const std::filesystem::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                std::cerr << file.string() << ": cannot be read\n";
                return 1;
            }
            // A buffer of exactly the input's size, so that the sanitizer
            // catches a read past its end; never a null pointer, as libFuzzer.
            std::vector<std::uint8_t> input((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
            const std::uint8_t none = 0;
            LLVMFuzzerTestOneInput(input.empty() ? &none : input.data(), input.size());
        }
        std::cout << argv[a] << ": " << files.size() << " inputs replayed\n";
    }
    return 0;
}
