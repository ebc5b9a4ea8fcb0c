/*
 * Checks how a card table is read: rows of fields are joined with ";" into text, split by CsvRows,
 * and turned by fillCards into a CardTable indexed by card number, where file line k+1 holds card
 * k after a header line. Filling reports fatal faults as an error naming the file line.
 * checkDealableCards runs afterwards as a separate check on value ranges, so a table can fill and
 * still be refused for dealing. loadCardTable goes through the same path from a card.csv written
 * in Windows-1251 with CRLF line ends, and refuses a missing, empty or non-file card.csv.
 */
#include "game/card_table.h"

#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace game;
using game::test::TempFolder;

using Line = std::vector<std::string>;
using Lines = std::vector<Line>;

// The lines as a file holds them, each field followed by ";" but the last.
std::string textOf(const Lines& lines, std::string_view lineEnd) {
    std::string text;
    for (const Line& line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i)
            text += (i ? ";" : "") + line[i];
        text += lineEnd;
    }
    return text;
}

Outcome<CardTable> fill(const Lines& lines) {
    // Uses LF line ends; the loadCardTable test uses CRLF for the same rows.
    return fillCards(CsvRows(textOf(lines, "\n")));
}

// Eight fields, as many as a card line has, so a header shaped like a card would also fit.
const Line kHeader = {"Название", "Слоты", "Жизнь", "Узор", "Цикл", "Эффект 1", "Эффект 2", "Уничтожение"};

Line cardLine(const std::string& name, const std::string& slots = "1", const std::string& life = "2") {
    // The defaults, one slot and life 2, lie inside the dealable ranges checked by DealableCards,
    // so fullTable passes the deal check.
    return {name, slots, life, "5/6", "01", "D1", "S", "AL"};
}

// A header and sixteen valid card lines; card k is named "Карта k".
Lines fullTable() {
    Lines rows{kHeader};
    // Card k lands at rows[k], which is file line k+1; the fatal cases below count lines that way.
    for (int k = 1; k <= kCardTotal; ++k)
        rows.push_back(cardLine("Карта " + std::to_string(k)));
    return rows;
}

void expectLineFailure(const Outcome<CardTable>& cards, int line) {
    ASSERT_FALSE(cards.ok());
    EXPECT_NE(cards.error().find("card.csv, строка " + std::to_string(line) + ":"), std::string::npos)
        << cards.error();
}

TEST(FillCards, SeventeenLinesFillAllSixteenCards) {
    auto cards = fill(fullTable());
    ASSERT_TRUE(cards.ok()) << cards.error();
    const CardRec& card = cards.value()[16];
    EXPECT_EQ(card.Name, "Карта 16");
    EXPECT_EQ(card.Slots, 1);
    EXPECT_EQ(card.MaxLife, 2);
    EXPECT_EQ(card.Pattern, "5/6");
    EXPECT_EQ(card.Cycle, "01");
    EXPECT_EQ(card.Effect1, "D1");
    EXPECT_EQ(card.Effect2, "S");
    EXPECT_EQ(card.Final, "AL");
    // Life and CyclePos start at 0 rather than at MaxLife or at a cycle position.
    EXPECT_EQ(card.Life, 0);
    EXPECT_EQ(card.CyclePos, 0);
    EXPECT_FALSE(checkDealableCards(cards.value()).has_value());
}

TEST(FillCards, EmptyLinesAfterLineSeventeenChangeNothing) {
    Lines rows = fullTable();
    // Three empty lines after the last card; the result must equal the table without them.
    rows.insert(rows.end(), 3, Line{});
    auto cards = fill(rows);
    ASSERT_TRUE(cards.ok());
    EXPECT_EQ(cards.value(), fill(fullTable()).value());
}

TEST(FillCards, HeaderIsSkippedEvenWhenItLooksLikeACard) {
    Lines rows = fullTable();
    // Slots "40000" would be fatal on a card line (see SlotsTooLarge), so success shows the first
    // line is never parsed.
    rows[0] = cardLine("Заголовок", "40000");
    auto cards = fill(rows);
    ASSERT_TRUE(cards.ok());
    EXPECT_EQ(cards.value()[1].Name, "Карта 1");
}

TEST(FillCards, ExtraFieldsAreIgnored) {
    Lines rows = fullTable();
    rows[1].insert(rows[1].end(), {"лишнее", "ещё"});
    auto cards = fill(rows);
    ASSERT_TRUE(cards.ok());
    EXPECT_EQ(cards.value()[1].Final, "AL");
}

TEST(FillCards, EmptyLineLeavesItsCardEmptyAndTheDealCheckRefusesIt) {
    Lines rows = fullTable();
    rows[4] = {};
    auto cards = fill(rows);
    ASSERT_TRUE(cards.ok());
    EXPECT_EQ(cards.value()[4], CardRec{});
    EXPECT_EQ(cards.value()[5].Name, "Карта 5");
    auto refused = checkDealableCards(cards.value());
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->message.find("card.csv, строка 5:"), std::string::npos) << refused->message;
}

TEST(FillCards, TextsAreVerbatimAndOnlyTheCycleIsTrimmedOfBlanks) {
    Lines rows = fullTable();
    // Leading and trailing blanks are kept in every text field except Cycle, where " 0121 "
    // becomes "0121".
    rows[1] = {" Имя ", "1", "2", "1/6 ", " 0121 ", " D1", "S ", "AL "};
    auto cards = fill(rows);
    ASSERT_TRUE(cards.ok());
    const CardRec& card = cards.value()[1];
    EXPECT_EQ(card.Name, " Имя ");
    EXPECT_EQ(card.Pattern, "1/6 ");
    EXPECT_EQ(card.Cycle, "0121");
    EXPECT_EQ(card.Effect1, " D1");
    EXPECT_EQ(card.Effect2, "S ");
    EXPECT_EQ(card.Final, "AL ");
}

struct SlotsCase {
    const char* field;
    std::int16_t slots;
};

void PrintTo(const SlotsCase& c, std::ostream* os) {
    *os << '"' << c.field << '"';
}

class FillCardsSlots : public testing::TestWithParam<SlotsCase> {};

TEST_P(FillCardsSlots, ReadsTheLeadingNumber) {
    Lines rows = fullTable();
    // rows[2][1] is the slots field of card 2.
    rows[2][1] = GetParam().field;
    auto cards = fill(rows);
    ASSERT_TRUE(cards.ok());
    EXPECT_EQ(cards.value()[2].Slots, GetParam().slots);
}

INSTANTIATE_TEST_SUITE_P(Fields, FillCardsSlots,
                         testing::Values(SlotsCase{"2", 2}, SlotsCase{"2 2", 2}, SlotsCase{"2x", 2},
                                         SlotsCase{"2.5", 2}, SlotsCase{"3.5", 4}, SlotsCase{"x", 0}));

struct FatalCase {
    const char* name;
    // spoil edits the full table in place; line is the file line the error must name.
    void (*spoil)(Lines&);
    int line;
};

void PrintTo(const FatalCase& c, std::ostream* os) {
    *os << c.name;
}

class FillCardsFatal : public testing::TestWithParam<FatalCase> {};

TEST_P(FillCardsFatal, RefusesNamingTheLine) {
    Lines rows = fullTable();
    GetParam().spoil(rows);
    expectLineFailure(fill(rows), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Tables, FillCardsFatal,
                         testing::Values(FatalCase{"BlankEighteenthLine",
                                                   [](Lines& r) { r.push_back({" "}); }, 18},
                                         FatalCase{"CardAfterEmptyLines",
                                                   [](Lines& r) {
                                                       r.insert(r.end(), 2, Line{});
                                                       r.push_back(cardLine("Лишняя"));
                                                   },
                                                   20},
                                         FatalCase{"ThreeFields",
                                                   [](Lines& r) {
                                                       r[6] = {"a", "1", "2"};
                                                   },
                                                   7},
                                         FatalCase{"SevenFields", [](Lines& r) { r[16].pop_back(); }, 17},
                                         FatalCase{"SlotsTooLarge", [](Lines& r) { r[3][1] = "40000"; }, 4},
                                         FatalCase{"LifeTooSmall", [](Lines& r) { r[3][2] = "-32769"; }, 4}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(FillCards, VeryLongFieldsLoadAndAreCutShortInMessages) {
    Lines rows = fullTable();
    // A 100000-character name loads whole.
    rows[2][0] = std::string(100000, 'z');
    auto cards = fill(rows);
    ASSERT_TRUE(cards.ok());
    EXPECT_EQ(cards.value()[2].Name.size(), 100000u);

    // 100000 nines overflow the slots field. The error must stay under 300 bytes, so the message
    // cannot quote the whole field.
    rows[2][1] = std::string(100000, '9');
    cards = fill(rows);
    expectLineFailure(cards, 3);
    EXPECT_LT(cards.error().size(), 300u);
}

struct RangeCase {
    const char* slots;
    const char* life;
    bool dealable;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << "slots " << c.slots << ", life " << c.life;
}

class DealableCards : public testing::TestWithParam<RangeCase> {};

TEST_P(DealableCards, NeedSlotsOneToThreeAndLifeOneToSix) {
    Lines rows = fullTable();
    rows[9] = cardLine("Карта 9", GetParam().slots, GetParam().life);
    auto cards = fill(rows);
    ASSERT_TRUE(cards.ok());
    auto refused = checkDealableCards(cards.value());
    // No refusal means dealable.
    EXPECT_EQ(!refused.has_value(), GetParam().dealable);
    if (refused) {
        // The refusal names the line and the card by its number, in lower case.
        EXPECT_NE(refused->message.find("card.csv, строка 10: карта 9"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, DealableCards,
                         testing::Values(RangeCase{"1", "1", true}, RangeCase{"3", "6", true},
                                         RangeCase{"0", "2", false}, RangeCase{"4", "2", false},
                                         RangeCase{"1", "0", false}, RangeCase{"1", "7", false}));

TEST(LoadCardTable, ReadsTheFileInTheGivenFolder) {
    TempFolder folder;
    // Written as the game's files are: Windows-1251 text with CRLF line ends.
    folder.write("card.csv", game::test::toWindows1251(textOf(fullTable(), "\r\n")));
    auto cards = loadCardTable(folder.path());
    ASSERT_TRUE(cards.ok()) << cards.error();
    EXPECT_EQ(cards.value()[3].Name, "Карта 3");
}

TEST(LoadCardTable, MissingOrEmptyFileIsRefused) {
    TempFolder folder;
    // The first round has no file and the second an empty one. Both must be refused, although
    // ReadCsv alone returns an empty table for a missing file.
    for (bool present : {false, true}) {
        if (present) folder.write("card.csv", "");
        auto cards = loadCardTable(folder.path());
        ASSERT_FALSE(cards.ok());
        EXPECT_NE(cards.error().find("card.csv"), std::string::npos);
    }
}

TEST(LoadCardTable, FolderInPlaceOfTheFileIsRefused) {
    TempFolder folder;
    // A directory named card.csv stands where the file should be.
    ASSERT_EQ(mkdir((folder.path() + "/card.csv").c_str(), 0755), 0);
    auto cards = loadCardTable(folder.path());
    ASSERT_FALSE(cards.ok());
    EXPECT_NE(cards.error().find("card.csv"), std::string::npos);
}

TEST(LoadCardTable, RandomBytesGiveAnErrorValueNeverACrash) {
    // The fixed seed makes all 50 rounds repeatable. Each file is 0 to 3999 random bytes.
    std::mt19937 engine(7);
    TempFolder folder;
    for (int round = 0; round < 50; ++round) {
        std::string bytes(static_cast<std::size_t>(engine() % 4000), '\0');
        for (char& b : bytes)
            b = static_cast<char>(engine());
        folder.write("card.csv", bytes);
        auto cards = loadCardTable(folder.path());
        // Random bytes may happen to load; only an error, when there is one, is checked to name
        // card.csv.
        if (!cards.ok()) {
            EXPECT_NE(cards.error().find("card.csv"), std::string::npos) << cards.error();
        }
    }
}

} // namespace
