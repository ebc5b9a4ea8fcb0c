// Reading a picture file whole: with any one of its allocations refused it
// gives OutOfMemory, throws nothing and keeps no file open.

#include "platform/imaging/file_bytes.h"
#include "tests/platform/common/refused_allocations.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <dirent.h>
#include <string>
#include <vector>

namespace {

using imaging::Error;

// The process's open file descriptors, counted without operator new.
std::size_t openDescriptors() {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return 0;
    std::size_t count = 0;
    while (readdir(dir))
        ++count;
    closedir(dir);
    return count;
}

TEST(ReadFile, AnyRefusedAllocationGivesOutOfMemoryAndKeepsNoFileOpen) {
    const std::string path = testing::TempDir() + "/grendax_file_bytes_test.png";
    const std::string bytes(1000, 'x');
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);

    std::vector<std::uint8_t> out;
    Error refused = Error::None;
    const int allocations = faulttest::refuseEachAllocation(
        "readFile",
        [&] {
            std::vector<std::uint8_t>().swap(out); // so that every attempt allocates again
            Error e = imaging::readFile(path, out);
            if (e != Error::None) refused = e;
            return e == Error::None && out.size() == bytes.size();
        },
        openDescriptors);
    EXPECT_GE(allocations, 2) << "the name and the bytes";
    EXPECT_EQ(refused, Error::OutOfMemory);
    std::remove(path.c_str());
}

} // namespace
