#pragma once
// The whole state of one game, as the window object holds it for the run.
// Every element starts at zero, empty or false, as when the window object is
// created; setStartCounters() gives the counters their start-up values.

#include "game/card_rec.h"
#include "game/one_based.h"

#include <cstdint>
#include <optional>

namespace game {

constexpr int kCardTotal = 16;    // cards in the table, and row positions
constexpr int kDiceTotal = 10;    // the player's dice
constexpr int kCombinations = 10; // combinations per row position
constexpr int kSlotsMax = 3;      // slots per combination
constexpr std::int16_t kCoreCard = 3;
constexpr std::int16_t kPlaceInPool = 0;
constexpr std::int16_t kPlaceOnShield = 100;
// The dice the shield takes in a turn, unless the core cut it.
constexpr std::int16_t kShieldDice = 4;

// What was done to a die this turn (CubMod): each die takes one reroll or
// one correction a turn, and the board shows it beside that button.
constexpr std::int16_t kDieUnchanged = 0;
constexpr std::int16_t kDieCorrected = 1;
constexpr std::int16_t kDieRerolled = 2;

using CardTable = OneBased<CardRec, kCardTotal>;
// One entry per card, deck entry or row position.
using CardList = OneBased<std::int16_t, kCardTotal>;
using DiceList = OneBased<std::int16_t, kDiceTotal>;
// Die number in each slot, by row position, combination and slot; 0 is free.
using CardCubTable = OneBased<OneBased<OneBased<std::int16_t, kSlotsMax>, kCombinations>, kCardTotal>;

struct GameState {
    CardTable Cards;

    // Deck and row.
    std::int16_t CardCount = 0; // cards in the deck; row positions in play
    CardList Deck;              // deal order; entry CardCount is the core card
    CardList DeckUsed;          // the shuffle's marks
    std::int16_t DeckPos = 0;   // next Deck entry to deal
    CardList ActiveCard;        // card at each row position, 0 for none; 1 is the newest

    // Dice.
    DiceList CubValue; // face 1..6
    DiceList CubPlace; // kPlaceInPool, a row position, or kPlaceOnShield
    CardCubTable CardCub;
    DiceList CubMod; // kDieUnchanged, kDieCorrected or kDieRerolled
    std::int16_t ChosenCub = 0;
    bool CubChosen = false;

    // Counters and flags.
    std::int16_t Lives = 0;
    std::int16_t Shield = 0;
    std::int16_t ShieldMax = 0;
    bool ShieldCut = false;
    std::int16_t CubCount = 0;
    std::int16_t BlockedCubs = 0;
    std::int16_t Rerolls = 0;
    std::int16_t Corrects = 0;
    std::int16_t Razum = 0; // the core's Mind, 0..10
    std::int16_t Power = 0; // the core's Power, 0..10
    std::int16_t MoveCount = 0;
    std::int16_t Won = 0;
    bool GameOver = false;
    float CardWidth = 0; // the deck picture's width, the row's layout unit

    // Every element, a field added later included.
    bool operator==(const GameState&) const = default;
};

// The counters the start-up sets before it reads the card table:
// 10 lives, 5 dice, deck position 1, turn 0 and a deck of 10 cards.
void setStartCounters(GameState& state);

// The selected die when it is one of this turn's dice in play. The selection
// outlives the turn while the number of dice in play can drop below it.
std::optional<std::int16_t> selectedDieInPlay(const GameState& state);

} // namespace game
