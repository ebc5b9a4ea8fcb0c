#include "game/csv_reader.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using game::CsvRow;
using game::CsvRows;
using game::ReadCsv;
using game::test::TempFolder;

struct SplitCase {
    const char* name;
    std::string bytes;
    CsvRows rows;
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
    EXPECT_EQ(rows.value(), GetParam().rows);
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

TEST(ReadCsv, MissingFileGivesNoRows) {
    TempFolder folder;
    auto rows = ReadCsv(folder.path(), "absent.csv");
    ASSERT_TRUE(rows.ok());
    EXPECT_TRUE(rows.value().empty());
}

TEST(ReadCsv, VeryLongLineIsOneField) {
    TempFolder folder;
    folder.write("long.csv", std::string(100000, 'z'));
    auto rows = ReadCsv(folder.path(), "long.csv");
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows.value().size(), 1u);
    EXPECT_EQ(rows.value()[0], CsvRow{std::string(100000, 'z')});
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
    ASSERT_EQ(mkdir((folder.path() + "/card.csv").c_str(), 0755), 0);
    auto rows = ReadCsv(folder.path(), "card.csv");
    ASSERT_FALSE(rows.ok());
    EXPECT_NE(rows.error().find("card.csv"), std::string::npos);
    EXPECT_NE(rows.error().find("папка"), std::string::npos);
}

TEST(ReadCsv, PipeInPlaceOfTheFileIsAnErrorNotAHang) {
    TempFolder folder;
    ASSERT_EQ(mkfifo((folder.path() + "/card.csv").c_str(), 0644), 0);
    auto rows = ReadCsv(folder.path(), "card.csv");
    ASSERT_FALSE(rows.ok());
    EXPECT_NE(rows.error().find("card.csv"), std::string::npos);
}

TEST(ReadCsv, UnreadableFileIsAnError) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    TempFolder folder;
    folder.write("card.csv", "a");
    ASSERT_EQ(chmod((folder.path() + "/card.csv").c_str(), 0), 0);
    auto rows = ReadCsv(folder.path(), "card.csv");
    ASSERT_FALSE(rows.ok());
    EXPECT_NE(rows.error().find("нет прав"), std::string::npos);
}

} // namespace
