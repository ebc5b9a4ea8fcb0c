/*
 * Draws every picture the window loads at the window's sizes, encodes them to PNG once per run,
 * and writes them, with the shipped card file, into the test's program folder. The BoardTest
 * constructor then opens and lays out the window and shapes the game state from the shipped card
 * table and the fixture deck. The input helpers move the headless backend's virtual clock forward
 * before each mouse event and pump events after it. The card table and the encoded pictures are
 * function-local statics shared by every test in the binary.
 */
#include "tests/window/board_fixture.h"

#include "game/card_table.h"
#include "game/row.h"
#include "image_control/image_view.h"
#include "window/artwork.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace window::test {
namespace {

using testpictures::Pixels;

// Full alpha byte; each colour made here is ORed with it so the drawn pixels stay opaque.
constexpr std::uint32_t kOpaque = 0xFF000000;

// Scales each of the three colour bytes by f, truncating. Callers pass factors below 1, so no
// channel spills into the next: 0x4060A0 at 0.5 gives 0xFF203050.
std::uint32_t shade(std::uint32_t rgb, double f) {
    auto c = [&](int shift) { return static_cast<std::uint32_t>(((rgb >> shift) & 0xFF) * f) << shift; };
    return kOpaque | c(16) | c(8) | c(0);
}

// Half-open square: a box at left 0 of size 40 holds x from 0 to 39.
bool inBox(int x, int y, int left, int top, int size) {
    return x >= left && x < left + size && y >= top && y < top + size;
}

// A one-pixel ring: inside the box but outside the box shrunk by one on each side. For a 40 box at
// 0, x = 0 or x = 39 is on it, while x = 1..38 with y = 1..38 is not.
bool onOutline(int x, int y, int left, int top, int size) {
    return inBox(x, y, left, top, size) && !inBox(x, y, left + 1, top + 1, size - 2);
}

// Six 40 x 40 faces with their pips, 1 to 6 from left to right.
Pixels dieStrip(std::uint32_t face, std::uint32_t pip) {
    // Pip centres per face, face n listing n+1 centres. The unlisted entries stay zero, and the
    // loop below reads only the first value+1 of them.
    static const int kPips[6][6][2] = {
        {{20, 20}},
        {{10, 10}, {30, 30}},
        {{10, 10}, {20, 20}, {30, 30}},
        {{10, 10}, {30, 10}, {10, 30}, {30, 30}},
        {{10, 10}, {30, 10}, {20, 20}, {10, 30}, {30, 30}},
        {{10, 10}, {30, 10}, {10, 20}, {30, 20}, {10, 30}, {30, 30}},
    };
    // 240 wide is six 40-pixel faces side by side, so x / 40 picks the face from 0 to 5.
    return testpictures::make(240, 40, [&](int x, int y) -> std::uint32_t {
        const int value = x / 40;
        const int fx = x % 40;
        // A one-pixel dark border at columns and rows 0 and 39 of each face.
        if (fx < 1 || fx > 38 || y < 1 || y > 38) return 0xFF202020;
        for (int i = 0; i <= value; ++i) {
            const int dx = fx - kPips[value][i][0];
            const int dy = y - kPips[value][i][1];
            // A pixel belongs to a pip within squared distance 12 of its centre: dx 3, dy 1 gives
            // 10 and is inside, while dx 3, dy 2 gives 13 and is not.
            if (dx * dx + dy * dy <= 12) return pip;
        }
        return face;
    });
}

// A card face of the window's card size: a coloured panel with the outlines
// of its dice slots and of its life die's cycle cells.
Pixels cardFace(int number, int slots) {
    static const std::uint32_t kColours[] = {0x4060A0, 0xA04040, 0x40A060, 0xA08030, 0x7040A0, 0x308C9C};
    // Colours repeat every six cards, so card 7 shares card 1's colour.
    const std::uint32_t colour = kColours[number % 6];
    return testpictures::make(250, 388, [&](int x, int y) -> std::uint32_t {
        if (x < 3 || x > 246 || y < 3 || y > 384) return shade(colour, 0.45);
        if (y < 40) return shade(colour, 0.7);
        // Four rows of slot outlines at y 50 + 45r and x 45q, the same offsets the board tests
        // expect for dice laid in slots.
        for (int r = 0; r < 4; ++r)
            for (int q = 0; q < slots; ++q)
                if (onOutline(x, y, q * 45, 50 + r * 45, 40)) return 0xFFE0E0E0;
        // The first four cells are at the offsets the board tests expect for life-die cycle
        // positions 0 to 3.
        static const int kCells[][2] = {{35, 208}, {35, 276}, {35, 344}, {103, 344}, {171, 344}};
        for (const auto& cell : kCells)
            if (onOutline(x, y, cell[0], cell[1], 40)) return 0xFF202020;
        return kOpaque | colour;
    });
}

// The shipped card table, read where the sources keep it.
const game::CardTable& shippedCards() {
    // Loaded once, on first use. A failed load records a nonfatal test failure and falls back to a
    // default-built table so the run goes on.
    static const game::CardTable cards = [] {
        // The loader takes a folder, so it is given the folder that holds the shipped card file.
        auto table = game::loadCardTable(std::filesystem::path(GRENDAX_SHIPPED_CARDS).parent_path().string());
        if (!table) ADD_FAILURE() << table.error();
        return table ? table.value() : game::CardTable{};
    }();
    return cards;
}

std::string readFile(const std::string& path) {
    // Binary mode keeps the bytes unchanged. A file that cannot be opened yields an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every picture of the program folder, encoded once for the whole run.
const std::map<std::string, std::vector<std::uint8_t>>& programPictures() {
    // Built once per run, because encoding the 2160 x 1080 background and ten card faces for every
    // test would be slow.
    static const auto pictures = [] {
        std::map<std::string, std::vector<std::uint8_t>> files;
        auto add = [&](const std::string& name, const Pixels& pixels) {
            // Keyed by the path relative to the program folder; adding a name a second time
            // replaces its bytes.
            files[name] = testpictures::encodePng(pixels);
        };
        auto solid = [](int w, int h, std::uint32_t argb) {
            return testpictures::make(w, h, [argb](int, int) { return argb; });
        };
        // A checkerboard of 60-pixel squares.
        add(artwork::kBackground, testpictures::make(2160, 1080, [](int x, int y) -> std::uint32_t {
                return ((x / 60 + y / 60) % 2) ? 0xFF3A3A40 : 0xFF34343A;
            }));
        add(artwork::kDieTemplate, solid(32, 32, 0xFF808080));
        add(artwork::kLifeDice, dieStrip(0xFFC03030, 0xFFFFFFFF));
        add(artwork::kPlayerDice, dieStrip(0xFFF4F4F4, 0xFF101010));
        add(artwork::kReroll, solid(40, 40, 0xFF00A0A0));
        add(artwork::kPlus, solid(40, 40, 0xFFE0E000));
        add(artwork::kMinus, solid(40, 40, 0xFFC0C000));
        add(artwork::kShield, testpictures::make(146, 182, [](int x, int y) -> std::uint32_t {
                return (x < 4 || x > 141 || y < 4 || y > 177) ? 0xFF806020 : 0xFFB08840;
            }));
        add(artwork::kLogAnchor, solid(125, 182, 0xFF303030));
        add(artwork::kBoardPiece, solid(250, 103, 0xFF505058));
        add(artwork::kFinal, solid(450, 291, 0xFF202840));
        add(artwork::kDeck, testpictures::make(250, 388, [](int x, int y) -> std::uint32_t {
                if (x < 3 || x > 246 || y < 3 || y > 384) return 0xFF101010;
                return ((x / 25 + y / 25) % 2) ? 0xFF283048 : 0xFF303858;
            }));
        // The only colour here with a partial alpha byte.
        add(artwork::kBackdrop, solid(8, 8, 0xC0000000));
        // Each face's slot outlines follow that card's Slots in the shipped table, so
        // shippedCards() is loaded before any face is drawn.
        for (int k = 1; k <= game::kCardTotal; ++k)
            add("card/card" + std::to_string(k) + ".png", cardFace(k, shippedCards()[k].Slots));
        return files;
    }();
    return pictures;
}

std::pair<int, int> centre(const toolkit::Control& control) {
    const toolkit::Rect r = control.surfaceRect();
    // Integer centre: a 40-wide rect at x 10 gives 30.
    return {r.x + r.w / 2, r.y + r.h / 2};
}

} // namespace

void writeProgramPictures(const game::test::TempFolder& folder, Artwork artwork) {
    const std::filesystem::path built = GRENDAX_RUNTIME_DIR;
    // The built artwork is used only when both the deck and the player dice exist in the runtime
    // folder. Even then, each name is copied only if the built file exists, so the set can mix
    // built and made pictures.
    const bool useBuilt = artwork == Artwork::BuiltWhenPresent &&
                          std::filesystem::exists(built / artwork::kDeck) &&
                          std::filesystem::exists(built / artwork::kPlayerDice);
    for (const auto& [name, bytes] : programPictures()) {
        const std::filesystem::path path = std::filesystem::path(folder.path()) / name;
        // Card faces live under a "card/" subfolder, which must exist before writing.
        std::filesystem::create_directories(path.parent_path());
        // copy_file with default options throws when the target already exists, so the folder must
        // not already hold these files.
        if (useBuilt && std::filesystem::exists(built / name))
            std::filesystem::copy_file(built / name, path);
        else
            folder.write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
}

// The pictures and card file are written before open(), so they are in the folder when the window
// is opened.
BoardTest::BoardTest(Artwork artwork) {
    writeProgramPictures(folder, artwork);
    folder.write(game::kCardFile, readFile(GRENDAX_SHIPPED_CARDS));

    open();
    layOut();
    game::GameState& state = s();
    // Start counters first, then the fixture overrides the card table, the shield size, the
    // rerolls and corrections, and the turn.
    game::setStartCounters(state);
    state.Cards = shippedCards();
    state.ShieldMax = game::kShieldDice;
    state.Rerolls = 3;
    state.Corrects = 3;
    state.MoveCount = 1;
    // The card width is read from the deck picture, which is 250 wide with the made pictures.
    state.CardWidth = w().IMG_Card(0).Width();
    // Deck is 1-based: Deck[1] takes kFixtureDeck[0].
    for (int i = 1; i <= state.CardCount; ++i)
        state.Deck[i] = kFixtureDeck[i - 1];
    // What the window painted while it was built is not the test's concern.
    app.DoEvents();
}

void BoardTest::dealRow(int modules) {
    for (int i = 0; i < modules; ++i)
        game::DealCard(s());
}

void BoardTest::poolDice(int count) {
    // CubCount decides how many dice are shown. Faces are set for every die, cycling 1 to 6, so
    // die 7 shows 1 and die 10 shows 4.
    s().CubCount = static_cast<std::int16_t>(count);
    for (int d = 1; d <= game::kDiceTotal; ++d)
        s().CubValue[d] = static_cast<std::int16_t>(1 + (d - 1) % 6);
}

std::optional<GlideTarget> BoardTest::target(const toolkit::Control& control) {
    // Empty when the tag does not hold a glide target.
    return readGlideTarget(control.Tag());
}

void BoardTest::tick(int ticks) {
    // Calls the timer handler directly, so glides step without waiting on the virtual clock.
    for (int i = 0; i < ticks; ++i)
        w().Timer1_Timer();
}

long long BoardTest::repaint() {
    // With nothing damaged, nothing is painted and 0 is returned.
    if (w().form().damage().empty()) return 0;
    return w().form().paint(backend.surface()).pixels;
}

void BoardTest::click(const toolkit::Control& control) {
    // The clock moves on before the press, and DoEvents then runs the window's handlers for it.
    backend.advance(1000);
    const auto [x, y] = centre(control);
    backend.click(x, y);
    app.DoEvents();
}

void BoardTest::hover(const toolkit::Control& control) {
    const auto [x, y] = centre(control);
    hoverAt(x, y);
}

void BoardTest::hoverAt(int x, int y) {
    // A small clock step, so the move counts as a later event than the one before it.
    backend.advance(10);
    backend.mouseMove(x, y);
    app.DoEvents();
}

int BoardTest::stackIndex(const toolkit::Control& control) const {
    // Linear search through the form's lightweight controls; -1 when the control is not among
    // them.
    const auto& order = form->form().lightweightControls();
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == &control) return static_cast<int>(i);
    return -1;
}

} // namespace window::test
