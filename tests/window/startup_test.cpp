// The start-up: the game in the player phase of turn 1 with the board drawn
// and the statistics shown, run once; a card table it cannot play ends the
// program before any die exists.

#include "game/card_table.h"
#include "tests/window/game_fixture.h"

#include <filesystem>
#include <sstream>

namespace window::test {
namespace {

// The first log line after start-up.
constexpr const char* kOpeningLine = "AI угрожает миру! Пора с ним разобраться!";

// Checks the whole state, the log and the controls right after start().
TEST_F(GameTest, StartupLeavesTurnOneReadyToPlay) {
    start();
    const game::GameState& s = form->state();
    // The row is dealt in reverse order, with slot 1 from Deck[3] down to slot 3 from Deck[1];
    // slot 4 stays empty and DeckPos points past the three dealt.
    EXPECT_EQ(s.ActiveCard[1], s.Deck[3]);
    EXPECT_EQ(s.ActiveCard[2], s.Deck[2]);
    EXPECT_EQ(s.ActiveCard[3], s.Deck[1]);
    EXPECT_EQ(s.ActiveCard[4], 0);
    EXPECT_EQ(s.Deck[10], game::kCoreCard);
    EXPECT_EQ(s.DeckPos, 4);
    EXPECT_EQ(s.MoveCount, 1);
    EXPECT_EQ(s.CubCount, 5);
    EXPECT_EQ(s.Rerolls, 3);
    EXPECT_EQ(s.Corrects, 3);
    EXPECT_EQ(s.Lives, 10);
    EXPECT_EQ(s.Shield, 0);
    EXPECT_EQ(s.ShieldMax, 4);
    EXPECT_EQ(s.Razum, 0);
    EXPECT_EQ(s.Power, 0);
    EXPECT_EQ(s.CardWidth, 250) << "the deck's design width without card0.png";
    // Every die up to kDiceTotal has a face from 1 to 6, not just the five shown.
    for (int d = 1; d <= game::kDiceTotal; ++d)
        EXPECT_TRUE(s.CubValue[d] >= 1 && s.CubValue[d] <= 6) << "die " << d;

    EXPECT_EQ(form->Log(0).Caption(), kOpeningLine);
    EXPECT_EQ(form->Log(1).Caption(), "ХОД 1");
    EXPECT_EQ(form->Log(2).Caption(), "");
    EXPECT_EQ(form->Log(0).ForeColor(), 0xFFFFFFu);
    EXPECT_EQ(form->Log(1).ForeColor(), 0xFFFFFFu);

    // Ten die controls exist, and only the first five, matching CubCount, are visible.
    ASSERT_EQ(form->LB_Cub.UBound(), 10);
    for (std::int16_t d = 1; d <= 10; ++d)
        EXPECT_EQ(form->LB_Cub(d).Visible(), d <= 5) << "die " << d;
    EXPECT_EQ(form->LB_Reroll.Caption(), "3");
    EXPECT_EQ(form->LB_Correct.Caption(), "3");
    EXPECT_EQ(form->Lb_Live.Caption(), "10");
    EXPECT_EQ(form->IMG_Card.UBound(), 16);
    EXPECT_EQ(form->Log.UBound(), 15);
    EXPECT_EQ(form->LB_Stat.Caption(), "Статистика игр");
    EXPECT_EQ(form->LBAsix.UBound(), 20);
    EXPECT_TRUE(backend.messageBoxes().empty());
    EXPECT_FALSE(app.Ended());
}

TEST_F(GameTest, TheDeckPictureGivesTheRowItsWidth) {
    writePicture("card/card0.png", solid(200, 310, 0xFF808080));
    start();
    EXPECT_EQ(form->state().CardWidth, 200);
}

// Activating and showing again must not deal or roll anew; the state is compared with a copy taken
// before.
TEST_F(GameTest, ASecondActivationStartsNothing) {
    start();
    const game::GameState before = form->state();
    form->Form_Activate();
    form->form().show();
    const game::GameState& after = form->state();
    EXPECT_EQ(after.Deck, before.Deck);
    EXPECT_EQ(after.ActiveCard, before.ActiveCard);
    EXPECT_EQ(after.CubValue, before.CubValue);
    EXPECT_EQ(after.DeckPos, 4);
    EXPECT_EQ(after.MoveCount, 1);
    EXPECT_EQ(form->Log(1).Caption(), "ХОД 1");
    EXPECT_EQ(form->Log(2).Caption(), "");
    EXPECT_EQ(form->LB_Cub.UBound(), 10);
    EXPECT_EQ(form->ShWin.UBound(), 20);
}

struct FatalCase {
    const char* name;
    std::string cards; // card.csv; "-" for no file
};

void PrintTo(const FatalCase& c, std::ostream* os) {
    *os << c.name;
}

// The shipped table with line `line` (from 1) cut to its first `fields` fields.
std::string withShortLine(int line, int fields) {
    std::istringstream in(shippedCards());
    std::string out;
    int n = 0;
    for (std::string text; std::getline(in, text);) {
        // Lines are counted from 1; getline strips the '\n' but leaves the '\r'.
        if (++n == line) {
            std::size_t cut = 0;
            // `cut` ends one past the fields-th ';'. For "a;b;c;d" with 3 fields it reaches 6, so
            // substr(0, 5) gives "a;b;c", and the '\r' is put back.
            for (int f = 0; f < fields; ++f)
                cut = text.find(';', cut) + 1;
            text = text.substr(0, cut - 1) + "\r";
        }
        // The '\n' is restored, so untouched lines keep their CRLF end.
        out += text + "\n";
    }
    return out;
}

class FatalStartup : public GameTest, public testing::WithParamInterface<FatalCase> {};

// The expected message comes from loadCardTable itself, so the box and stderr must carry exactly
// that text.
TEST_P(FatalStartup, ShowsTheErrorAndEndsBeforeAnyDie) {
    const FatalCase& c = GetParam();
    std::filesystem::remove(folder.path() + "/card.csv");
    if (c.cards != "-") folder.write("card.csv", c.cards);
    const std::string error = game::loadCardTable(folder.path()).error();

    open();
    testing::internal::CaptureStderr();
    app.Run();
    const std::string err = testing::internal::GetCapturedStderr();

    // Exactly one box, titled GRENDAX, with a non-zero status.
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].title, "GRENDAX");
    EXPECT_EQ(backend.messageBoxes()[0].text, error);
    EXPECT_NE(err.find(error), std::string::npos) << err;
    EXPECT_TRUE(app.Ended());
    EXPECT_NE(app.exitStatus(), 0);
    // Only the template die at index 0 exists, it is hidden, and DeckPos is still 1.
    EXPECT_EQ(form->LB_Cub.UBound(), 0) << "no die was made";
    EXPECT_FALSE(form->LB_Cub(0).Visible());
    EXPECT_EQ(form->state().DeckPos, 1) << "nothing dealt";
}

// The third line is cut to three fields, the file is absent, the file is empty, or a line holding
// only a space follows the cards.
INSTANTIATE_TEST_SUITE_P(CardTables, FatalStartup,
                         testing::Values(FatalCase{"ShortCardLine", withShortLine(3, 3)},
                                         FatalCase{"NoCardFile", "-"}, FatalCase{"EmptyCardFile", ""},
                                         FatalCase{"BlankLineAfterTheCards", shippedCards() + " \r\n"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace window::test
