// The modules' effect codes, carried out in the core's turn, and the damage
// they deal to the player.

#include "game/cycle.h"
#include "game/row.h"
#include "game/rules.h"
#include "game/text_format.h"
#include "game/utf8.h"

#include <algorithm>

namespace game {
namespace {

constexpr const char* kEmptyEffectText = "Ошибка:Пустой эффект";
constexpr const char* kLossText = "Искусственный интеллект победил.\r\n Вы проиграли!";

// Adds in int and narrows back to int16_t with no bounds. clampCore bounds Mind and Power
// afterwards.
std::int16_t add(std::int16_t value, int delta) {
    return static_cast<std::int16_t>(value + delta);
}

} // namespace

// Scans from ni-1 down to 1 and returns the nearest occupied position with its card.
std::optional<Rules::Neighbour> Rules::leftNeighbour(std::int16_t ni) const {
    for (std::int16_t p = static_cast<std::int16_t>(ni - 1); p >= 1; --p)
        if (m_state.ActiveCard[p] > 0) return Neighbour{m_state.ActiveCard[p], p};
    return std::nullopt;
}

std::optional<Rules::Neighbour> Rules::rightNeighbour(std::int16_t ni) const {
    // A position at DeckPos-1 or above has no right neighbour. Otherwise the scan runs up to
    // DeckPos inclusive: with DeckPos 4 and ni 2, only positions 3 and 4 are looked at.
    if (ni >= m_state.DeckPos - 1) return std::nullopt;
    for (std::int16_t p = static_cast<std::int16_t>(ni + 1); p <= m_state.DeckPos; ++p)
        if (m_state.ActiveCard[p] > 0) return Neighbour{m_state.ActiveCard[p], p};
    return std::nullopt;
}

std::optional<std::int16_t> Rules::codeDamage(const std::string& ef, std::int16_t leftCard) const {
    if (characterAt(ef, 0) != "D") return std::nullopt;
    const std::string_view variant = characterAt(ef, 1);
    // D1 to D5 deal the digit itself, so "D3" deals 3.
    if (variant.size() == 1 && variant[0] >= '1' && variant[0] <= '5')
        return static_cast<std::int16_t>(variant[0] - '0');
    if (variant == "U") return static_cast<std::int16_t>(m_state.Razum > 5 ? 6 : 3);
    if (variant == "P") return m_state.Power;
    if (variant == "S") return m_state.Razum;
    if (variant == "A") return add(m_state.Power, m_state.Razum);
    if (variant == "M") return CalcActiveCard(m_state);
    // Without a left card, DL deals nothing, as an unknown variant does, rather than 0.
    if (variant == "L" && leftCard != 0) return m_state.Cards[leftCard].Life;
    return std::nullopt;
}

void Rules::Effect(const std::string& ef, std::int16_t ni) {
    const std::int16_t nn = m_state.ActiveCard[ni];
    // The box only reports an empty code; the code still goes on through the family checks below.
    if (ef.empty()) m_view.msgBox(kEmptyEffectText);

    // Only the D family reads the left neighbour, for the DL variant.
    const std::optional<Neighbour> left = leftNeighbour(ni);
    const std::string_view family = characterAt(ef, 0);
    const std::string_view variant = characterAt(ef, 1);

    // A raises Mind and Power, S raises Mind and P raises Power. A value pushed past 10 is clamped
    // back at the end.
    if (family == "A") {
        m_state.Razum = add(m_state.Razum, 1);
        m_state.Power = add(m_state.Power, 1);
    } else if (family == "S") {
        m_state.Razum = add(m_state.Razum, 1);
    } else if (family == "P") {
        m_state.Power = add(m_state.Power, 1);
    } else if (family == "D") {
        // The damage is charged to the acting module nn, whose name heads the log line.
        if (std::optional<std::int16_t> damage = codeDamage(ef, left ? left->card : 0)) PlDamage(*damage, nn);
    } else if (family == "L") {
        m_state.BlockedCubs = add(m_state.BlockedCubs, 1);
        m_view.Dtext("1 кубик заблокирован!", kYellow);
        // L6 also takes a die out of play when Mind is over 6, keeping at least one die. The
        // removal line is logged even when the count stays at 1.
        if (variant == "6" && m_state.Razum > 6) {
            if (m_state.CubCount > 1) m_state.CubCount = add(m_state.CubCount, -1);
            m_view.Dtext("1 кубик удален из игры!", kRed);
        }
    } else if (family == "H") {
        m_state.ShieldCut = true;
        m_view.Dtext("Щит ограничен до 1 кубика на этот ход!", kYellow);
    } else if (family == "R") {
        if (variant == "3") {
            CardRec& card = m_state.Cards[nn];
            // R3 heals its own module by 2, but not past MaxLife: Life 4 of 5 becomes 5.
            card.Life = std::min(add(card.Life, 2), card.MaxLife);
            m_view.Dtext(card.Name + ": +2 восстановлено", kYellow);
        } else if (variant == "M") {
            repairNeighbour(ni);
        }
    } else if (family == "C") {
        stepNeighbour(ni);
    } else {
        // An unknown family shows the code itself in a message box.
        m_view.msgBox(ef);
    }
    // This runs after every family, so Mind and Power end each effect in 0..10.
    clampCore();
}

void Rules::repairNeighbour(std::int16_t ni) {
    // Tries the left neighbour and then the right one, healing only the first one that is below
    // MaxLife. It heals 2, or 1 when just one point is missing.
    for (const std::optional<Neighbour>& side : {leftNeighbour(ni), rightNeighbour(ni)}) {
        if (!side) continue;
        CardRec& card = m_state.Cards[side->card];
        if (card.Life >= card.MaxLife) continue;
        card.Life = add(card.Life, card.MaxLife - card.Life > 1 ? 2 : 1);
        m_view.Dtext(card.Name + ": +2 восстановлено", kYellow);
        return;
    }
}

void Rules::stepNeighbour(std::int16_t ni) {
    // The draw is made whether or not there is a neighbour to step.
    const double r = m_random.uniform();
    // A draw over 0.5 prefers the left neighbour. Otherwise, or when there is no left one, the
    // right neighbour is stepped.
    std::optional<Neighbour> chosen = r > 0.5 ? leftNeighbour(ni) : std::nullopt;
    if (!chosen) chosen = rightNeighbour(ni);
    if (!chosen) return;
    // Cikl takes the card first and the row position second.
    Cikl(chosen->card, chosen->position);
    m_view.Dtext(m_state.Cards[chosen->card].Name + ": +1 цикл", kYellow);
}

void Rules::Cikl(std::int16_t ni, std::int16_t ncard) {
    // The step's code runs as an Effect at the neighbour's own position, so a C code there can
    // chain into further cycles.
    stepCycle(m_state, ni, [&](const std::string& code) { Effect(code, ncard); });
}

void Rules::PlDamage(std::int16_t d, std::int16_t nn) {
    // The shield absorbs damage first, and the rest comes off Lives: shield 2 and damage 5 leave
    // shield 0 and 3 lives lost.
    m_state.Shield = add(m_state.Shield, -d);
    if (m_state.Shield < 0) {
        m_state.Lives = add(m_state.Lives, m_state.Shield);
        m_state.Shield = 0;
    }
    m_view.Dtext(m_state.Cards[nn].Name + ": -" + plainNumberText(d) +
                     " (Щит: " + numberText(m_state.Shield) + "  Жизни: " + numberText(m_state.Lives) + ")",
                 kRed);
    // Lives can drop below 0 here, and any value up to 0 ends the game.
    if (m_state.Lives <= 0) {
        m_view.MsgEND(kLossText);
        m_state.GameOver = true;
    }
}

void Rules::clampCore() {
    m_state.Razum = std::clamp<std::int16_t>(m_state.Razum, 0, 10);
    m_state.Power = std::clamp<std::int16_t>(m_state.Power, 0, 10);
}

} // namespace game
