#pragma once
// The rules of play over the game state: the closing phase of a turn, the
// core's turn, the player's attack, the module effects, the damage forecast
// and the player's dice actions. They reach the window only through GameView.

#include "game/game_state.h"
#include "game/game_view.h"
#include "game/random_source.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

// The pause after each module of the attack and of the core's turn.
constexpr std::int32_t kStepPause = 500;

class Rules {
  public:
    Rules(GameState& state, GameView& view, RandomSource& random)
        : m_state(state), m_view(view), m_random(random) {}

    Rules(const Rules&) = delete;
    Rules& operator=(const Rules&) = delete;

    // The click on the turn button: the attack, the give-back of blocked dice,
    // the core's turn, the deal, the withheld dice, the shield limit and the
    // next player turn, then the redraw. Refused (false) while a closing phase
    // runs and once the game is over, since the turn button is then disabled.
    bool closingPhase();

    // True from the start of a closing phase to the start of the next player
    // turn; the dice actions are refused meanwhile.
    bool closing() const { return m_closing; }

    // Starts a player turn. Does not redraw.
    void NewMovePl();
    // The core's turn: every module of the row takes the next step of its cycle.
    void AI();

    // Scores the laid dice. The preview (mode false) only writes the hit
    // labels; the resolution (mode true) is the player's attack.
    void CalcDamage(bool mode);
    // Damage to the module at row position j; destroys it when its life runs out.
    void CardDamage(std::int16_t j, std::int16_t Damage);
    // The destruction code of the module just destroyed at row position j.
    void FinalEffect(const std::string& ef, std::int16_t j);

    // One effect code of the module at row position ni.
    void Effect(const std::string& ef, std::int16_t ni);
    // An out-of-turn step of card ni, carried out for row position ncard.
    void Cikl(std::int16_t ni, std::int16_t ncard);
    // Damage to the player on behalf of card nn.
    void PlDamage(std::int16_t d, std::int16_t nn);

    // Writes every forecast label.
    void ShowDamageCard();
    // The damage an effect code would deal to the player now, with cc the
    // card directly to the left of the acting module (0 for none).
    std::int16_t CalcDamageCard(const std::string& ef, std::int16_t cc) const;

    // The player's dice actions. Each returns whether it acted at all (a
    // refused action does nothing and reports nothing). A selected die beyond
    // this turn's CubCount is not in play: it is neither changed nor laid.
    bool selectCub(std::int16_t index);
    bool rerollCub();
    bool raiseCub();
    bool lowerCub();
    bool layOnModule(std::int16_t index);
    bool layOnShield();

  private:
    struct Neighbour {
        std::int16_t card = 0;
        std::int16_t position = 0;
    };

    // The nearest module below row position ni, searched down to position 1.
    std::optional<Neighbour> leftNeighbour(std::int16_t ni) const;
    // The nearest module above ni, searched up to DeckPos, when ni is below
    // the last dealt position.
    std::optional<Neighbour> rightNeighbour(std::int16_t ni) const;
    // The damage of a "D" code: nothing for a code that deals none.
    std::optional<std::int16_t> codeDamage(const std::string& ef, std::int16_t leftCard) const;
    void repairNeighbour(std::int16_t ni);
    void stepNeighbour(std::int16_t ni);
    void clampCore();

    // The selected die when it is in play and no closing phase runs.
    std::optional<std::int16_t> actingDie() const;
    bool correctCub(int step);
    void previewAndRedraw();

    GameState& m_state;
    GameView& m_view;
    RandomSource& m_random;
    bool m_closing = false;
};

} // namespace game
