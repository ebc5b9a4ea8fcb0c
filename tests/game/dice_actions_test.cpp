// The player's dice actions: selecting, rerolling, correcting by one pip and
// laying a die on a module or on the shield, each with its conditions and
// with the hit preview and the redraw in the order the action makes them.

#include "game/rules.h"
#include "tests/game/recording_view.h"
#include "tests/game/rules_checks.h"
#include "tests/game/rules_fixture.h"
#include "tests/game/scripted_random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace game;
using namespace game::test;

// The preview of a board whose only module is at position 1: its hit label.
const std::string kPreviewNoHit = "hit 1 ";
// The one-hit label is kPreviewNoHit followed by " 1", the text that view.hitText[1] shows once a
// scoring die lies on the module.
const std::string kPreviewOneHit = "hit 1  1";

// A player turn with one module at position 1 whose pattern scores a die
// above 3 in slot 1, and five dice in the pool showing 4, 2, 6, 1 and 3.
struct Board : RulesTable {
    // draws scripts the random values, so a test can count how many were taken. slots sets how
    // many slots each combination of the target module has.
    explicit Board(std::vector<double> draws = {}, std::int16_t slots = 2) : RulesTable(std::move(draws)) {
        putModule(state, 1, 1, makeCard("Мишень", slots, 6, "x>3"));
        const std::int16_t pool[] = {4, 2, 6, 1, 3};
        // Dice are numbered from 1, so pool[0] is the face of die 1.
        for (int d = 1; d <= 5; ++d)
            state.CubValue[d] = pool[d - 1];
    }

    void select(std::int16_t die) {
        // Sets the two fields that a successful lay clears again.
        state.ChosenCub = die;
        state.CubChosen = true;
    }
    void putOnShield(std::int16_t die) {
        // Prepares the shield directly, without Rules, so no view call is recorded and the
        // selection is unchanged. The face is added to Shield as the game would add it.
        state.CubPlace[die] = kPlaceOnShield;
        state.Shield = static_cast<std::int16_t>(state.Shield + state.CubValue[die]);
    }
    // Selects die `die` and clicks the module at `position`, or the shield.
    bool layOnModule(std::int16_t die, std::int16_t position) {
        select(die);
        return rules.layOnModule(position);
    }
    bool layOnShield(std::int16_t die) {
        select(die);
        return rules.layOnShield();
    }
    // The recorded view calls as a sequence of names and labels, in the order they were made.
    std::vector<std::string> shape() const { return callShape(view.calls); }
};

using Action = bool (Rules::*)();

struct NamedAction {
    const char* name;
    Action action;
};

// The three actions that change the selected die's face, called through member pointers with no
// argument.
const NamedAction kChangeActions[] = {
    {"reroll", &Rules::rerollCub},
    {"raise", &Rules::raiseCub},
    {"lower", &Rules::lowerCub},
};

struct Slot {
    std::int16_t combination;
    std::int16_t slot;
    bool operator==(const Slot&) const = default;
};

// Where die `die` lies on the module at `position`; {0, 0} for nowhere.
Slot slotOf(const GameState& state, std::int16_t position, std::int16_t die) {
    // Returns the first cell holding the die, scanning all combinations and every slot up to
    // kSlotsMax, whatever the module's slot count.
    for (std::int16_t c = 1; c <= kCombinations; ++c)
        for (std::int16_t s = 1; s <= kSlotsMax; ++s)
            if (state.CardCub[position][c][s] == die) return {c, s};
    return {0, 0};
}

TEST(SelectCub, SelectsTheDieWithoutPreviewOrRedraw) {
    Board board;
    board.putOnShield(3);

    // Die 3 is already on the shield and can still be selected.
    EXPECT_TRUE(board.rules.selectCub(1));
    EXPECT_EQ(board.state.ChosenCub, 1);
    EXPECT_TRUE(board.state.CubChosen);

    // Another die, wherever it lies, takes the selection over.
    EXPECT_TRUE(board.rules.selectCub(3));
    EXPECT_EQ(board.state.ChosenCub, 3);
    // Selecting the selected die again keeps it selected rather than clearing it.
    EXPECT_TRUE(board.rules.selectCub(3));
    EXPECT_EQ(board.state.ChosenCub, 3);
    EXPECT_TRUE(board.view.calls.empty());
}

TEST(DiceButtons, DoNothingAtAllWithoutASelection) {
    for (const NamedAction& a : kChangeActions) {
        SCOPED_TRACE(a.name);
        Board board({0.5});
        const GameState before = board.state;

        // With nothing selected, all three return false and take no draw, even though a draw is
        // scripted.
        EXPECT_FALSE((board.rules.*a.action)());

        EXPECT_TRUE(board.state == before);
        EXPECT_TRUE(board.view.calls.empty());
        EXPECT_EQ(board.random.drawsTaken(), 0u);
    }
}

TEST(RerollCub, RerollsOnceWhileRerollsAreLeftThenPreviewsAndRedraws) {
    struct Case {
        const char* what;
        // Going by the case names, CubMod is 0 for an untouched die, 1 for a corrected one and 2
        // for a rerolled one.
        std::int16_t cubMod;
        std::int16_t rerolls;
        bool onShield;
        std::int16_t value; // after the click
        std::int16_t rerollsLeft;
        std::int16_t cubModAfter;
        std::int16_t shield;
    };
    // Die 2 shows 2; the draw 0.9 rolls a 6.
    const Case cases[] = {
        {"a fresh die in the pool", 0, 3, false, 6, 2, 2, 0},
        {"the last reroll", 0, 1, false, 6, 0, 2, 0},
        {"a die on the shield moves the total with it", 0, 3, true, 6, 2, 2, 6},
        {"no reroll left", 0, 0, false, 2, 0, 0, 0},
        {"a die already rerolled", 2, 3, false, 2, 3, 2, 0},
        {"a die already corrected", 1, 3, true, 2, 3, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board({0.9});
        board.state.CubMod[2] = c.cubMod;
        board.state.Rerolls = c.rerolls;
        if (c.onShield) board.putOnShield(2);
        board.select(2);

        board.rules.rerollCub();

        EXPECT_EQ(board.state.CubValue[2], c.value);
        EXPECT_EQ(board.state.Rerolls, c.rerollsLeft);
        EXPECT_EQ(board.state.CubMod[2], c.cubModAfter);
        EXPECT_EQ(board.state.Shield, c.shield);
        // A draw is taken only when the reroll happens; the refused cases take none.
        EXPECT_EQ(board.random.drawsTaken(), c.value != 2 ? 1u : 0u);
        EXPECT_EQ(board.state.Corrects, 3);
        EXPECT_EQ(board.state.ChosenCub, 2);
        EXPECT_TRUE(board.state.CubChosen);
        // Even a refused reroll previews and then redraws, in that order.
        EXPECT_EQ(board.shape(), (std::vector<std::string>{kPreviewNoHit, "ShowBoard"}));
    }
}

TEST(RerollCub, MayRollTheSameFaceAndStillSpendsTheReroll) {
    // Rolling the same face still spends a reroll and marks the die.
    Board board({0.2}); // a 2 again
    board.select(2);

    board.rules.rerollCub();

    EXPECT_EQ(board.state.CubValue[2], 2);
    EXPECT_EQ(board.state.Rerolls, 2);
    EXPECT_EQ(board.state.CubMod[2], 2);
    EXPECT_EQ(board.random.drawsTaken(), 1u);
}

TEST(CorrectCub, MovesOnePipOnceWhileCorrectionsAreLeftThenPreviewsAndRedraws) {
    struct Case {
        const char* what;
        Action action;
        std::int16_t value;
        std::int16_t cubMod;
        std::int16_t corrects;
        bool onShield;
        std::int16_t valueAfter;
        std::int16_t correctsLeft;
        std::int16_t cubModAfter;
    };
    const Case cases[] = {
        {"raise 3", &Rules::raiseCub, 3, 0, 3, false, 4, 2, 1},
        {"lower 3", &Rules::lowerCub, 3, 0, 3, false, 2, 2, 1},
        {"raise 3 on the shield", &Rules::raiseCub, 3, 0, 3, true, 4, 2, 1},
        {"lower 3 on the shield", &Rules::lowerCub, 3, 0, 3, true, 2, 2, 1},
        {"raise a 6 spends a correction and marks the die", &Rules::raiseCub, 6, 0, 3, true, 6, 2, 1},
        {"lower a 1 spends a correction and marks the die", &Rules::lowerCub, 1, 0, 3, false, 1, 2, 1},
        {"the last correction", &Rules::lowerCub, 4, 0, 1, false, 3, 0, 1},
        {"no correction left", &Rules::raiseCub, 4, 0, 0, false, 4, 0, 0},
        {"a die already corrected", &Rules::raiseCub, 4, 1, 3, false, 4, 3, 1},
        {"a die already rerolled", &Rules::lowerCub, 4, 2, 3, true, 4, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        board.state.CubValue[5] = c.value;
        board.state.CubMod[5] = c.cubMod;
        board.state.Corrects = c.corrects;
        // Die 1 on the shield makes the starting total 4, so the expected total is 4 plus die 5's
        // face when die 5 lies on the shield too.
        board.putOnShield(1); // another die on the shield, showing 4
        if (c.onShield) board.putOnShield(5);
        board.select(5);

        (board.rules.*c.action)();

        EXPECT_EQ(board.state.CubValue[5], c.valueAfter);
        EXPECT_EQ(board.state.Corrects, c.correctsLeft);
        EXPECT_EQ(board.state.CubMod[5], c.cubModAfter);
        EXPECT_EQ(board.state.Shield, 4 + (c.onShield ? c.valueAfter : 0));
        EXPECT_EQ(board.state.Rerolls, 3);
        EXPECT_EQ(board.state.ChosenCub, 5);
        // As with a reroll, a refused correction still previews and redraws.
        EXPECT_EQ(board.shape(), (std::vector<std::string>{kPreviewNoHit, "ShowBoard"}));
    }
}

TEST(CorrectCub, AShieldDieRaisedAndTakenOffLeavesTheOtherDiceTotal) {
    Board board;
    board.putOnShield(2); // 2
    board.state.CubValue[5] = 3;
    board.putOnShield(5);
    board.select(5);

    // Die 5's face goes from 3 to 4, so the shield becomes 2 + 4 = 6.
    board.rules.raiseCub();
    EXPECT_EQ(board.state.Shield, 6);

    // Laying die 5 on the module takes off its current face of 4, not its old 3, leaving 2.
    board.rules.layOnModule(1);
    EXPECT_EQ(board.state.Shield, 2);
    EXPECT_EQ(board.state.CubPlace[5], 1);
}

TEST(LayOnModule, IsRefusedForTheDeckAPositionWithoutModuleOrNoSelection) {
    struct Case {
        const char* what;
        bool selected;
        std::int16_t index;
    };
    const Case cases[] = {
        {"the deck picture", true, 0},
        {"a position without a module", true, 2},
        {"the last position of the row", true, 16},
        {"no die selected", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        if (c.selected) board.select(1);
        const GameState before = board.state;

        EXPECT_FALSE(board.rules.layOnModule(c.index));

        // A refusal changes nothing and makes no view call.
        EXPECT_TRUE(board.state == before);
        EXPECT_TRUE(board.view.calls.empty());
    }
}

TEST(LayOnModule, LaysTheDieClearsTheSelectionThenRedrawsAndPreviews) {
    Board board;
    board.select(1); // 4 scores above 3

    EXPECT_TRUE(board.rules.layOnModule(1));

    EXPECT_EQ(board.state.CubPlace[1], 1);
    EXPECT_EQ(slotOf(board.state, 1, 1), (Slot{1, 1}));
    EXPECT_EQ(board.state.ChosenCub, 0);
    EXPECT_FALSE(board.state.CubChosen);
    // Laying redraws first and previews after, the opposite order to changing a face.
    EXPECT_EQ(board.shape(), (std::vector<std::string>{"ShowBoard", kPreviewOneHit}));
    EXPECT_EQ(board.view.hitText[1], " 1");
}

TEST(LayOnModule, FillsCombinationsInOrderAndSlotsWithinThem) {
    struct Case {
        std::int16_t slots;
        std::vector<Slot> expected; // for dice 1, 2, 3, ... laid in turn
    };
    const Case cases[] = {
        {1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}}},
        {2, {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}}},
        {3, {{1, 1}, {1, 2}, {1, 3}, {2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slots);
        Board board({}, c.slots);
        // Dice above the count are out of play, so every die in the loop must be allowed to play.
        board.state.CubCount = kDiceTotal;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            auto die = static_cast<std::int16_t>(i + 1);
            ASSERT_TRUE(board.layOnModule(die, 1));
            EXPECT_EQ(slotOf(board.state, 1, die), c.expected[i]) << "die " << die;
        }
    }
}

TEST(LayOnModule, AFreedSlotIsFilledFirst) {
    Board board;
    for (std::int16_t die : {1, 2, 3})
        board.layOnModule(die, 1);
    // With two slots, dice 1 and 2 fill combination 1, so die 3 takes (2, 1).
    EXPECT_EQ(slotOf(board.state, 1, 3), (Slot{2, 1}));

    // Die 1 leaves (1, 1) for the shield; die 4 takes that slot.
    board.layOnShield(1);
    board.layOnModule(4, 1);
    EXPECT_EQ(slotOf(board.state, 1, 4), (Slot{1, 1}));

    // Laid again on its own module, die 3 leaves (2, 1) and takes the first
    // free slot, (2, 1) again; after die 2 leaves, die 3 moves up to (1, 2).
    board.layOnModule(3, 1);
    EXPECT_EQ(slotOf(board.state, 1, 3), (Slot{2, 1}));
    board.layOnShield(2);
    board.layOnModule(3, 1);
    EXPECT_EQ(slotOf(board.state, 1, 3), (Slot{1, 2}));
    // The cell die 3 left is now empty.
    EXPECT_EQ(board.state.CardCub[1][2][1], 0);
    EXPECT_EQ(board.state.CubPlace[3], 1);
}

TEST(LayOnModule, TakesTheDieOffTheShield) {
    Board board;
    board.putOnShield(3); // 6
    board.putOnShield(4); // 1
    board.layOnModule(3, 1);

    // The shield held 6 + 1; die 3 takes its 6 away, leaving 1.
    EXPECT_EQ(board.state.Shield, 1);
    EXPECT_EQ(board.state.CubPlace[3], 1);
    EXPECT_EQ(slotOf(board.state, 1, 3), (Slot{1, 1}));
}

TEST(LayOnShield, AddsTheDieClearsTheSelectionThenRedrawsAndPreviews) {
    Board board;
    board.layOnModule(1, 1);
    // Only the calls made by the shield action are checked below.
    board.view.clearRecord();

    // From its module slot onto the shield: the slot is freed.
    EXPECT_TRUE(board.layOnShield(1));
    EXPECT_EQ(board.state.CubPlace[1], kPlaceOnShield);
    EXPECT_EQ(slotOf(board.state, 1, 1), (Slot{0, 0}));
    // 4 is die 1's face.
    EXPECT_EQ(board.state.Shield, 4);
    EXPECT_EQ(board.state.ChosenCub, 0);
    EXPECT_FALSE(board.state.CubChosen);
    EXPECT_EQ(board.shape(), (std::vector<std::string>{"ShowBoard", kPreviewNoHit}));
    // The module holds no scoring die any more, so its hit text is empty.
    EXPECT_EQ(board.view.hitText[1], "");

    board.layOnShield(2);
    board.layOnShield(3);
    EXPECT_EQ(board.state.Shield, 4 + 2 + 6);
}

TEST(LayOnShield, WithoutASelectionOnlyPreviews) {
    Board board;

    // No die is laid, yet a preview is still made.
    board.rules.layOnShield();

    EXPECT_EQ(board.shape(), std::vector<std::string>{kPreviewNoHit});
    EXPECT_EQ(board.state.Shield, 0);
}

TEST(LayOnShield, AFullShieldTakesNothingAndKeepsTheSelection) {
    struct Case {
        const char* what;
        std::int16_t shieldMax;
        std::vector<std::int16_t> onShield;
    };
    const Case cases[] = {
        {"four dice on a shield of four", 4, {1, 2, 3, 4}},
        {"one die on a limited shield", 1, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        board.state.ShieldMax = c.shieldMax;
        for (std::int16_t die : c.onShield)
            board.putOnShield(die);
        board.select(5);
        const GameState before = board.state;

        EXPECT_FALSE(board.rules.layOnShield());

        // The selection, part of the state, is kept as well.
        EXPECT_TRUE(board.state == before);
        EXPECT_TRUE(board.view.calls.empty());
    }
}

TEST(LayOnShield, ALimitedShieldTakesOneDie) {
    Board board;
    board.state.ShieldMax = 1;
    EXPECT_TRUE(board.layOnShield(2));
    EXPECT_FALSE(board.layOnShield(3));
    // The refused die stays in the pool, and the total stays at die 2's face.
    EXPECT_EQ(board.state.CubPlace[3], kPlaceInPool);
    EXPECT_EQ(board.state.Shield, 2);
}

TEST(LayOnShield, ADieLaidAgainOnTheShieldKeepsTheTotal) {
    Board board;
    board.putOnShield(1);
    board.putOnShield(3);
    board.layOnShield(3);

    // Die 1 (4) and die 3 (6) make 10. Laying die 3 again does not add its face a second time.
    EXPECT_EQ(board.state.Shield, 10);
    EXPECT_EQ(board.state.CubPlace[3], kPlaceOnShield);
    EXPECT_FALSE(board.state.CubChosen);
    // Still counted as a lay: the selection is cleared and the view redraws and previews.
    EXPECT_EQ(board.shape(), (std::vector<std::string>{"ShowBoard", kPreviewNoHit}));
}

TEST(DiceActions, ASelectedDieOutOfPlayIsNeitherChangedNorLaid) {
    struct Case {
        const char* what;
        std::function<bool(Rules&)> action;
    };
    const Case cases[] = {
        {"reroll", [](Rules& r) { return r.rerollCub(); }},
        {"raise", [](Rules& r) { return r.raiseCub(); }},
        {"lower", [](Rules& r) { return r.lowerCub(); }},
        {"lay on the module", [](Rules& r) { return r.layOnModule(1); }},
        {"lay on the shield", [](Rules& r) { return r.layOnShield(); }},
    };
    struct InPlay {
        std::int16_t cubCount;
        std::int16_t die;
    };
    // Blocks left three dice, or none at all, for this turn.
    const InPlay counts[] = {{3, 5}, {0, 1}, {-2, 1}};
    for (const InPlay& inPlay : counts) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " with " + std::to_string(inPlay.cubCount) + " dice");
            Board board({0.9});
            board.state.CubCount = inPlay.cubCount;
            board.select(inPlay.die);
            const std::int16_t face = board.state.CubValue[inPlay.die];

            // The result is not checked. The expectations below show that nothing changed, no draw
            // was taken from the scripted 0.9, and the die is still selected.
            c.action(board.rules);

            EXPECT_EQ(board.state.CubValue[inPlay.die], face);
            EXPECT_EQ(board.state.CubMod[inPlay.die], 0);
            EXPECT_EQ(board.state.CubPlace[inPlay.die], kPlaceInPool);
            EXPECT_EQ(slotOf(board.state, 1, inPlay.die), (Slot{0, 0}));
            EXPECT_EQ(board.state.Shield, 0);
            EXPECT_EQ(board.state.Rerolls, 3);
            EXPECT_EQ(board.state.Corrects, 3);
            EXPECT_EQ(board.random.drawsTaken(), 0u);
            EXPECT_EQ(board.state.ChosenCub, inPlay.die);
            EXPECT_TRUE(board.state.CubChosen);
        }
    }
}

} // namespace
