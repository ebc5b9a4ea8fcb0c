// The card table that ships beside the program: it loads with the game's own
// reader, and every card is one the rules can play.

#include "game/card_table.h"
#include "game/dice_pattern.h"
#include "game/utf8.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

using namespace game;

// Both the loader and the raw byte check read from the folder named by GRENDAX_RUNTIME_DIR, where
// card.csv must lie.
const std::string kFolder = GRENDAX_RUNTIME_DIR;

// Whether some faces 1..6 in the slots the form reads make a combination score.
bool someFacesScore(const PatternForm& form) {
    // Tries all 216 face triples; slots past the ones the form reads get 0, so a one-slot form is
    // asked about d1 with 0 and 0.
    const int read = slotsRead(form.kind);
    for (int d1 = 1; d1 <= 6; ++d1)
        for (int d2 = 1; d2 <= 6; ++d2)
            for (int d3 = 1; d3 <= 6; ++d3)
                if (combinationScores(form, d1, read >= 2 ? d2 : 0, read >= 3 ? d3 : 0)) return true;
    return false;
}

// Every Effect1 and Effect2 must be one of these codes and every Final one of the final codes; the
// last test also needs each final code and each first letter in kEffectFamilies to appear on some
// card.
const std::set<std::string> kEffectCodes = {"A",  "S",  "P",  "D1", "D2", "D3", "D4", "D5", "DU", "DP",
                                            "DS", "DA", "DM", "DL", "L",  "L6", "H",  "R3", "RM", "C"};
const std::set<std::string> kFinalCodes = {"A1", "A2", "AL", "P2", "P-"};
const std::set<char> kEffectFamilies = {'A', 'D', 'L', 'H', 'S', 'P', 'R', 'C'};

// A name passes when each UTF-8 character is a two-byte sequence led by 0xD0 or 0xD1, the lead
// bytes of the basic Cyrillic block, or is a space or hyphen; an empty name fails.
bool isCyrillicName(const std::string& name) {
    if (name.empty()) return false;
    for (int i = 0; i < characterCount(name); ++i) {
        std::string_view c = characterAt(name, i);
        bool cyrillic = c.size() == 2 && (static_cast<unsigned char>(c[0]) == 0xD0 ||
                                          static_cast<unsigned char>(c[0]) == 0xD1);
        if (!cyrillic && c != " " && c != "-") return false;
    }
    return true;
}

class ShippedCards : public testing::Test {
  protected:
    void SetUp() override {
        // A failed load stops each test here with the reader's error, before m_cards is filled.
        auto cards = loadCardTable(kFolder);
        ASSERT_TRUE(cards.ok()) << cards.error();
        m_cards = cards.value();
    }
    CardTable m_cards;
};

TEST(ShippedCardFile, IsWindows1251WithCrLfAHeaderAndSixteenCards) {
    std::ifstream in(kFolder + "/card.csv", std::ios::binary);
    ASSERT_TRUE(in) << "card.csv is not beside the executable";
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int lines = 0;
    // Counting line feeds: 17 means a header and sixteen cards, each ended by CRLF. ASSERT_GT
    // keeps bytes[i - 1] inside the string when the file opens with a line feed.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_GT(i, 0u);
            EXPECT_EQ(bytes[i - 1], '\r') << "line " << lines + 1 << " ends in a bare line feed";
            ++lines;
        }
        EXPECT_NE(static_cast<unsigned char>(bytes[i]), 0x98) << "a byte Windows-1251 does not define";
        EXPECT_NE(bytes[i], '\0');
    }
    EXPECT_EQ(lines, 17);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

TEST_F(ShippedCards, EveryCardHasARussianNameAndPlayableNumbers) {
    for (int k = 1; k <= kCardTotal; ++k) {
        const CardRec& card = m_cards[k];
        EXPECT_TRUE(isCyrillicName(card.Name)) << k << ": " << card.Name;
        EXPECT_GE(card.Slots, 1) << k;
        EXPECT_LE(card.Slots, 3) << k;
        EXPECT_GE(card.MaxLife, 1) << k;
        EXPECT_LE(card.MaxLife, 6) << k;
    }
    EXPECT_EQ(m_cards[kCoreCard].Name, "Ядро");
}

TEST_F(ShippedCards, EveryPatternCanScoreWithExactlyTheCardsSlots) {
    for (int k = 1; k <= kCardTotal; ++k) {
        const PatternForm form = choosePatternForm(m_cards[k].Pattern);
        // The form chosen from the pattern must read exactly as many slots as the card has, and
        // some faces must make it score.
        EXPECT_EQ(slotsRead(form.kind), m_cards[k].Slots) << k << ": " << m_cards[k].Pattern;
        EXPECT_TRUE(someFacesScore(form)) << k << ": " << m_cards[k].Pattern;
    }
}

TEST_F(ShippedCards, CyclesAreOneToFiveStepsOfRestEffect1AndEffect2) {
    for (int k = 1; k <= kCardTotal; ++k) {
        const std::string& cycle = m_cards[k].Cycle;
        EXPECT_GE(cycle.size(), 1u) << k;
        // Five steps at most keep the life die on the card's cycle cells.
        EXPECT_LE(cycle.size(), 5u) << k;
        // Only the digits 0, 1 and 2 may appear, and both 1 and 2 must, so each effect is reached
        // somewhere in the cycle.
        EXPECT_EQ(cycle.find_first_not_of("012"), std::string::npos) << k << ": " << cycle;
        EXPECT_NE(cycle.find('1'), std::string::npos) << k << " never uses Effect1";
        EXPECT_NE(cycle.find('2'), std::string::npos) << k << " never uses Effect2";
    }
}

TEST_F(ShippedCards, CodesComeFromTheVocabulariesAndAllOfThemAppear) {
    std::set<char> families;
    std::set<std::string> finals;
    for (int k = 1; k <= kCardTotal; ++k) {
        const CardRec& card = m_cards[k];
        // An empty effect code is not in kEffectCodes, so it fails here and adds no family.
        for (const std::string& code : {card.Effect1, card.Effect2}) {
            EXPECT_TRUE(kEffectCodes.count(code)) << k << ": effect " << code;
            if (!code.empty()) families.insert(code[0]);
        }
        EXPECT_TRUE(kFinalCodes.count(card.Final)) << k << ": destruction code " << card.Final;
        finals.insert(card.Final);
    }
    EXPECT_EQ(families, kEffectFamilies);
    EXPECT_EQ(finals, kFinalCodes);
}

} // namespace
