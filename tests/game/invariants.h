/*
 * Checks the state invariants of one game, called again and again in the order the game is played.
 * Each call to check validates the deck, the row, the dice, and the ranges of Razum, Power and
 * CubCount. Only the first failure is kept, and it stays for the life of the object. The set of
 * cards that have been in the row carries over from call to call, so that a card leaving the row
 * and later reappearing is caught. The phase relaxes the checks that hold only between player
 * actions.
 */
#pragma once
// The invariants of the game state that hold between any two actions of the
// player and at every pause of a closing phase, checked by the tests that
// play many games (the monkey on the rules, the soak on the window).

#include "game/game_state.h"

#include <bitset>
#include <cstdint>
#include <string>

namespace game::test {

// Pause phases are checked less strictly than the player phase. At an attack pause, gaps may
// appear in the row. At either pause, dice in slots, dice placed on modules, dice beyond CubCount,
// and the shield sum are not checked.
enum class Phase { player, attackPause, coreTurnPause };

// Checks the invariants of the state and keeps the first one broken.
class InvariantCheck {
  public:
    // The result reflects every failure since construction, not just this call: once m_broken is
    // set, every later check returns false.
    bool check(const GameState& s, Phase phase) {
        checkDeckAndRow(s, phase);
        checkDice(s, phase);
        if (s.Razum < 0 || s.Razum > 10) fail("Razum " + std::to_string(s.Razum));
        if (s.Power < 0 || s.Power > 10) fail("Power " + std::to_string(s.Power));
        if (s.CubCount > 10) fail("CubCount " + std::to_string(s.CubCount));
        return m_broken.empty();
    }

    const std::string& broken() const { return m_broken; }

  private:
    void fail(const std::string& what) {
        if (m_broken.empty()) m_broken = what;
    }

    // Deck[1..CardCount-1] must hold distinct cards in 1..kCardTotal other than the core, and
    // Deck[CardCount] must be the core. DeckPos may be anything from 1 to CardCount+1. A module in
    // the row must lie at a position no greater than CardCount, must have been dealt from
    // Deck[1..DeckPos-1], must appear at most once, and must have Life of at least 1.
    void checkDeckAndRow(const GameState& s, Phase phase) {
        std::bitset<kCardTotal + 1> inDeck;
        for (int i = 1; i < s.CardCount; ++i) {
            std::int16_t card = s.Deck[i];
            if (card < 1 || card > kCardTotal || card == kCoreCard || inDeck[card])
                fail("deck entry " + std::to_string(i));
            else
                inDeck[card] = true;
        }
        if (s.Deck[s.CardCount] != kCoreCard) fail("the core card is not dealt last");
        if (s.DeckPos < 1 || s.DeckPos > s.CardCount + 1) fail("DeckPos " + std::to_string(s.DeckPos));

        std::bitset<kCardTotal + 1> dealt;
        for (int i = 1; i < s.DeckPos && i <= s.CardCount; ++i)
            if (s.Deck[i] >= 1 && s.Deck[i] <= kCardTotal) dealt[s.Deck[i]] = true;
        std::bitset<kCardTotal + 1> inRow;
        bool gap = false;
        for (int p = 1; p <= kCardTotal; ++p) {
            std::int16_t card = s.ActiveCard[p];
            if (card == 0) {
                gap = true;
                continue;
            }
            if (p > s.CardCount) fail("a module beyond the row");
            if (card < 1 || card > kCardTotal || !dealt[card] || inRow[card])
                fail("row position " + std::to_string(p) + " holds card " + std::to_string(card));
            else
                inRow[card] = true;
            // Once an empty position has been seen, any later module breaks packing. For example,
            // a row of 5, 0, 7 fails outside an attack pause.
            if (gap && phase != Phase::attackPause) fail("the row is not packed");
            if (s.Cards[card].Life < 1) fail("a destroyed module in the row");
        }
        // A card that has left the row never comes back.
        std::bitset<kCardTotal + 1> left = m_inRow & ~inRow;
        m_left |= left;
        if ((inRow & m_left).any()) fail("a destroyed card is back in the row");
        m_inRow = inRow;
    }

    // Walks every position, combination and slot. Position p and slot count up from 1, matching
    // the 1-based ActiveCard. For each die, it records how many slots hold it and the position of
    // the last one.
    void checkDice(const GameState& s, Phase phase) {
        bool player = phase == Phase::player;
        int slotsHolding[kDiceTotal + 1] = {};
        int slotPosition[kDiceTotal + 1] = {};
        // Range loops: the monkey reads every slot after every click.
        int p = 0;
        for (const auto& combinations : s.CardCub) {
            ++p;
            const int slots = s.ActiveCard[p] == 0 ? 0 : s.Cards[s.ActiveCard[p]].Slots;
            for (const auto& combination : combinations) {
                int slot = 0;
                for (std::int16_t die : combination) {
                    ++slot;
                    if (die == 0) continue;
                    if (die < 0 || die > kDiceTotal) {
                        fail("slot holds " + std::to_string(die));
                        continue;
                    }
                    ++slotsHolding[die];
                    slotPosition[die] = p;
                    if (player && slot > slots) fail("a die in a slot without a module");
                }
            }
        }
        // For each die, its value must be 1 to 6 and its place must be a module, the pool or the
        // shield. A die in a slot must have a place equal to that slot's position. Between
        // actions, the Shield must equal the sum of the values on the shield: dice showing 4 and 6
        // there need a Shield of 10.
        int onShield = 0;
        int shieldSum = 0;
        for (int d = 1; d <= kDiceTotal; ++d) {
            std::int16_t place = s.CubPlace[d];
            auto die = [d] { return "die " + std::to_string(d); };
            if (s.CubValue[d] < 1 || s.CubValue[d] > 6)
                fail(die() + " shows " + std::to_string(s.CubValue[d]));
            if (place == kPlaceOnShield) {
                ++onShield;
                shieldSum += s.CubValue[d];
            }
            bool onModule = place >= 1 && place <= kCardTotal;
            if (!onModule && place != kPlaceInPool && place != kPlaceOnShield) fail(die() + " lies nowhere");
            if (slotsHolding[d] > 1) fail(die() + " lies in two slots");
            if (slotsHolding[d] == 1 && (!onModule || slotPosition[d] != place))
                fail(die() + " slot and place differ");
            // The attack frees the slots and leaves the places to the next turn.
            if (player && onModule && slotsHolding[d] != 1) fail(die() + " has a place without a slot");
            if (player && d > s.CubCount && place != kPlaceInPool) fail(die() + " is laid out of play");
        }
        // The count of dice on the shield is bounded by ShieldMax in every phase, pauses included.
        if (onShield > s.ShieldMax) fail("dice on the shield " + std::to_string(onShield));
        if (player && s.Shield != shieldSum)
            fail("Shield " + std::to_string(s.Shield) + " for dice summing " + std::to_string(shieldSum));
    }

    // m_broken holds the first failure. m_inRow holds the cards in the row at the last check.
    // m_left holds every card that has ever left the row.
    std::string m_broken;
    std::bitset<kCardTotal + 1> m_inRow;
    std::bitset<kCardTotal + 1> m_left;
};

} // namespace game::test
