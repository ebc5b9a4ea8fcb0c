/*
 * Checks ReadCsv and CsvRows. ReadCsv reads a named file in a folder, maps each Windows-1251 byte
 * to UTF-8, and splits the text into rows at LF or CRLF and into fields at every ";", with no
 * quoting or trimming. CsvRows owns the text and hands out rows whose fields are string_views into
 * it, so fields survive moving the table. A missing file is an empty table, while a directory, a
 * FIFO or an unreadable file is an error naming the file. Peak memory for a 32 MiB file is bounded
 * for several worst-case shapes.
 */
#include "game/csv_reader.h"

#include "testing/resident_peak.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using game::CsvRow;
using game::CsvRows;
using game::ReadCsv;
using game::test::TempFolder;

using Lines = std::vector<std::vector<std::string>>;

// The rows with copies of their fields, to compare them with expected values.
Lines linesOf(const CsvRows& rows) {
    // Copies every view into a string so rows can be compared with EXPECT_EQ and outlive the
    // table.
    Lines lines;
    for (CsvRow row : rows) {
        std::vector<std::string>& line = lines.emplace_back();
        for (std::string_view field : row)
            line.emplace_back(field);
    }
    return lines;
}

struct SplitCase {
    const char* name;
    std::string bytes;
    Lines rows;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadCsvSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(ReadCsvSplit, GivesOneRowPerLineSplitAtEverySeparator) {
    TempFolder folder;
    folder.write("data.csv", GetParam().bytes);
    auto rows = ReadCsv(folder.path(), "data.csv");
    ASSERT_TRUE(rows.ok()) << rows.error();
    EXPECT_EQ(linesOf(rows.value()), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadCsvSplit,
    testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"EmptyMiddleField", "a;;b", {{"a", "", "b"}}},
                    SplitCase{"OnlySeparator", ";", {{"", ""}}},
                    SplitCase{"BlanksKept", " a ; b ", {{" a ", " b "}}},
                    SplitCase{"CrLf", "a;1\r\n\r\nb\r\n", {{"a", "1"}, {}, {"b"}}},
                    SplitCase{"Lf", "a;1\n\nb", {{"a", "1"}, {}, {"b"}}},
                    SplitCase{"LoneLineEnd", "\r\n", {{}}},
                    SplitCase{"LoneCarriageReturnIsText", "a\rb", {{"a\rb"}}},
                    SplitCase{"Cyrillic", "\xDF\xE4\xF0\xEE;\xB8", {{"Ядро", "ё"}}},
                    SplitCase{"UndefinedByteMarked",
                              "a\x98"
                              "b",
                              {{"a\xEF\xBF\xBD"
                                "b"}}},
                    SplitCase{"NulKept", std::string("a\0b;c", 5), {{std::string("a\0b", 3), "c"}}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(CsvRows, RowsAndFieldsAreReachedByIndex) {
    // Built straight from text, without reading a file. The "\r" at the end has no "\n" after it,
    // so it stays in the last field and there are three rows, not four.
    const CsvRows rows(std::string("a;bc\r\n\r\n;d;;e\r"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[1].empty());
    const CsvRow last = rows[2];
    ASSERT_EQ(last.size(), 4u);
    EXPECT_EQ(last[0], "");
    EXPECT_EQ(last[1], "d");
    EXPECT_EQ(last[2], "");
    EXPECT_EQ(last[3], "e\r");
    EXPECT_EQ(rows[0][1], "bc");
}

TEST(CsvRows, FieldsStayValidWhenTheTableIsMoved) {
    CsvRows rows(std::string("a;b"));
    // The moved-to table must still show its fields, so the views must not point into storage the
    // move leaves behind.
    const CsvRows moved = std::move(rows);
    EXPECT_EQ(linesOf(moved), (Lines{{"a", "b"}}));
}

TEST(ReadCsv, MissingFileGivesNoRows) {
    TempFolder folder;
    // No file is not an error here; refusing a missing card.csv is left to loadCardTable.
    auto rows = ReadCsv(folder.path(), "absent.csv");
    ASSERT_TRUE(rows.ok());
    EXPECT_TRUE(rows.value().empty());
}

TEST(ReadCsv, VeryLongLineIsOneField) {
    TempFolder folder;
    // With no line end and no separator, all 100000 bytes form one row holding one field.
    folder.write("long.csv", std::string(100000, 'z'));
    auto rows = ReadCsv(folder.path(), "long.csv");
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows.value().size(), 1u);
    ASSERT_EQ(rows.value()[0].size(), 1u);
    EXPECT_EQ(rows.value()[0][0], std::string(100000, 'z'));
}

TEST(ReadCsv, EveryByteValueDecodes) {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    TempFolder folder;
    folder.write("binary.csv", bytes);
    auto rows = ReadCsv(folder.path(), "binary.csv");
    ASSERT_TRUE(rows.ok());
    EXPECT_EQ(rows.value().size(), 2u); // one line feed among the bytes
}

TEST(ReadCsv, FolderInPlaceOfTheFileIsAnErrorNamingIt) {
    TempFolder folder;
    // A directory with the file's name; the error must say both the file name and "папка".
    ASSERT_EQ(mkdir((folder.path() + "/card.csv").c_str(), 0755), 0);
    auto rows = ReadCsv(folder.path(), "card.csv");
    ASSERT_FALSE(rows.ok());
    EXPECT_NE(rows.error().find("card.csv"), std::string::npos);
    EXPECT_NE(rows.error().find("папка"), std::string::npos);
}

TEST(ReadCsv, PipeInPlaceOfTheFileIsAnErrorNotAHang) {
    TempFolder folder;
    // Opening a FIFO for reading waits for a writer, so this test only finishes if ReadCsv refuses
    // the pipe without such a wait.
    ASSERT_EQ(mkfifo((folder.path() + "/card.csv").c_str(), 0644), 0);
    auto rows = ReadCsv(folder.path(), "card.csv");
    ASSERT_FALSE(rows.ok());
    EXPECT_NE(rows.error().find("card.csv"), std::string::npos);
}

TEST(ReadCsv, UnreadableFileIsAnError) {
    // The superuser ignores mode bits, so chmod 0 would not stop the read.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    TempFolder folder;
    folder.write("card.csv", "a");
    ASSERT_EQ(chmod((folder.path() + "/card.csv").c_str(), 0), 0);
    auto rows = ReadCsv(folder.path(), "card.csv");
    ASSERT_FALSE(rows.ok());
    // The message for a permission failure contains "нет прав".
    EXPECT_NE(rows.error().find("нет прав"), std::string::npos);
}

struct ShapeCase {
    const char* name;
    std::string unit; // repeated to fill the file
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadCsvMemory : public testing::TestWithParam<ShapeCase> {};

TEST_P(ReadCsvMemory, PeakStaysWithinEightTimesTheFileSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer keeps freed blocks resident, so the resident set measures it instead";
#endif
    // 32 << 20 is 32 MiB.
    constexpr std::size_t kFileSize = 32 << 20;
    TempFolder folder;
    // The unit is repeated until the file reaches kFileSize bytes.
    folder.writeRepeated("data.csv", GetParam().unit, kFileSize);
    const long long growth = game::test::residentPeakGrowth([&] {
        auto rows = ReadCsv(folder.path(), "data.csv");
        // A failed or empty read ends the process with status 1 instead of failing an assertion.
        if (!rows.ok() || rows.value().empty()) _exit(1);
    });
    ASSERT_GE(growth, 0);
    // The bound is eight times the file plus 16 MiB of slack: 8 × 32 + 16 = 272 MiB.
    EXPECT_LT(growth, 8LL * kFileSize + (16 << 20)) << growth / (1 << 20) << " MiB";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ReadCsvMemory,
                         testing::Values(ShapeCase{"Separators", ";"}, ShapeCase{"LineFeeds", "\n"},
                                         ShapeCase{"EmptyFieldPairs", ";\n"},
                                         ShapeCase{"ThreeByteCharacters", "\x85"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
