/*
 * Checks AppendCsv, which appends one line ending in CRLF to a file in a folder, encoding it to
 * Windows-1251 and creating the file if needed. Before appending, it ends a last line that has no
 * line end. It returns false and leaves the file's bytes as they were when a write fails, when the
 * text has no Windows-1251 form, or when the path cannot be written. Its optional game::WriteCall
 * argument stands in for write(), so the tests can inject short writes, a full disk and
 * interrupted calls. Two processes appending at once must each produce whole lines.
 */
#include "game/csv_writer.h"

#include "testing/temp_folder.h"
#include "without_privileges.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using game::AppendCsv;
using game::test::TempFolder;

// Binary mode keeps "\r\n" intact; a missing file reads as an empty string.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct AppendCase {
    const char* name;
    std::string before; // the file's contents; "-" for no file
    std::string line;
    std::string after;
};

void PrintTo(const AppendCase& c, std::ostream* os) {
    *os << c.name;
}

class AppendCsvWrites : public testing::TestWithParam<AppendCase> {};

TEST_P(AppendCsvWrites, TheLineWithItsLineEndAtTheEnd) {
    TempFolder folder;
    if (GetParam().before != "-") folder.write("output.csv", GetParam().before);
    EXPECT_TRUE(AppendCsv(folder.path(), "output.csv", GetParam().line));
    EXPECT_EQ(contents(folder.path() + "/output.csv"), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AppendCsvWrites,
    testing::Values(AppendCase{"CreatesTheFile", "-", " 0; 1", " 0; 1\r\n"},
                    AppendCase{"EmptyFile", "", " 1; 7", " 1; 7\r\n"},
                    AppendCase{"AppendsNeverRewrites", " 1; 9\r\n 0; 4\r\n", " 1; 7",
                               " 1; 9\r\n 0; 4\r\n 1; 7\r\n"},
                    AppendCase{"AfterLfOnlyLine", " 1; 9\n", " 0; 3", " 1; 9\n 0; 3\r\n"},
                    AppendCase{"TornLastLineKeptApart", " 1; 9\r\n 0;", " 0; 3", " 1; 9\r\n 0;\r\n 0; 3\r\n"},
                    AppendCase{"InWindows1251", "-", "Ход", "\xD5\xEE\xE4\r\n"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(AppendCsv, CreatesTheFileReadableByAll) {
    TempFolder folder;
    ASSERT_TRUE(AppendCsv(folder.path(), "output.csv", " 0; 1"));
    struct stat info {};
    ASSERT_EQ(stat((folder.path() + "/output.csv").c_str(), &info), 0);
    // umask can only be read by setting it, so it is set to 0 and put back at once. The expected
    // mode is 0644 less the masked bits, for example 0644 with mask 022.
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0644 & ~mask);
}

// Fails the way a full disk does: part of the line, then nothing.
ssize_t halfWrite(int fd, const void* data, std::size_t size) {
    // Writes only the first half and reports that count, like a write cut short.
    return write(fd, data, size / 2);
}
ssize_t diskFull(int, const void*, std::size_t) {
    // Writes nothing and reports the errno a full disk gives.
    errno = ENOSPC;
    return -1;
}
ssize_t interruptedOnce(int fd, const void* data, std::size_t size) {
    // The static flag survives between calls, so the first call fails with EINTR, the second
    // writes, and so on. AppendCsv succeeding shows it makes the call again after EINTR.
    static bool interrupted = false;
    interrupted = !interrupted;
    if (interrupted) {
        errno = EINTR;
        return -1;
    }
    return write(fd, data, size);
}

struct FailedWriteCase {
    const char* name;
    game::WriteCall call;
};

TEST(AppendCsv, FailedWriteLeavesTheFileAsItWas) {
    // Each failure runs against a complete file and a file with a torn last line. In the torn case
    // the "\r\n" that AppendCsv would add must not stay behind either.
    for (FailedWriteCase c : {FailedWriteCase{"short write", halfWrite}, {"disk full", diskFull}}) {
        for (std::string before : {std::string(" 1; 9\r\n"), std::string(" 1; 9\r\n 0;")}) {
            TempFolder folder;
            folder.write("output.csv", before);
            EXPECT_FALSE(AppendCsv(folder.path(), "output.csv", " 0; 12", c.call)) << c.name;
            EXPECT_EQ(contents(folder.path() + "/output.csv"), before) << c.name;
        }
    }
}

TEST(AppendCsv, InterruptedWriteIsMadeAgain) {
    TempFolder folder;
    EXPECT_TRUE(AppendCsv(folder.path(), "output.csv", " 1; 7", interruptedOnce));
    EXPECT_EQ(contents(folder.path() + "/output.csv"), " 1; 7\r\n");
}

TEST(AppendCsv, RefusesWhatItCannotWrite) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() + "/output.csv");
    EXPECT_FALSE(AppendCsv(folder.path(), "output.csv", " 0; 1")) << "a folder in the file's place";
    // The folder does not exist, so there is nowhere to create the file.
    EXPECT_FALSE(AppendCsv(folder.path() + "/missing", "output.csv", " 0; 1")) << "no such folder";
    // A UTF-8 character that the code page cannot hold. The check at the end shows the refusal
    // comes before record.csv is created.
    EXPECT_FALSE(AppendCsv(folder.path(), "record.csv", "\xE2\x98\x83"))
        << "a character outside the code page";
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/record.csv"));
}

TEST(AppendCsv, ReadOnlyFolderGivesFalseAndLeavesTheFile) {
    TempFolder folder;
    folder.write("output.csv", " 1; 9\r\n");
    // Both the file and its folder become read-only.
    std::filesystem::permissions(folder.path() + "/output.csv", std::filesystem::perms(0444));
    std::filesystem::permissions(folder.path(), std::filesystem::perms(0555));
    std::optional<bool> appended =
        game::test::withoutPrivileges([&] { return AppendCsv(folder.path(), "output.csv", " 0; 3"); });
    ASSERT_TRUE(appended.has_value()) << "could not run as an ordinary user";
    EXPECT_FALSE(*appended);
    EXPECT_EQ(contents(folder.path() + "/output.csv"), " 1; 9\r\n");
}

TEST(AppendCsv, TwoWritersAtOnceBothLandWhole) {
    TempFolder folder;
    constexpr int kLines = 200;
    // Parent and child each run the loop below, appending 200 lines of their own text to the same
    // file.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    const char* line = child == 0 ? " 1; 2" : " 0; 3";
    bool allWritten = true;
    for (int i = 0; i < kLines; ++i)
        allWritten = AppendCsv(folder.path(), "output.csv", line) && allWritten;
    // _exit ends the child without running exit handlers or the test framework's teardown in the
    // copied process.
    if (child == 0) _exit(allWritten ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(allWritten);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::istringstream file(contents(folder.path() + "/output.csv"));
    int ones = 0;
    int zeros = 0;
    // getline drops the "\n" but leaves the "\r" of each CRLF, so the expected lines end in "\r".
    for (std::string got; std::getline(file, got);) {
        if (got == " 1; 2\r")
            ++ones;
        else if (got == " 0; 3\r")
            ++zeros;
        else
            ADD_FAILURE() << "torn line [" << got << "]";
    }
    EXPECT_EQ(ones, kLines);
    EXPECT_EQ(zeros, kLines);
}

} // namespace
