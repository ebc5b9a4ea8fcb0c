/*
 * Generates the game's pictures. The card table is read and checked with the game's own CSV and
 * card code, and both output subfolders are created. The fixed window pictures are then listed,
 * with one face per card appended, and each is drawn on a fresh transparent canvas of its size and
 * saved as PNG. The first failure at any stage is returned and ends the run.
 */
#include "tools/artwork/artwork.h"

#include "game/card_table.h"
#include "tools/artwork/card_face.h"
#include "tools/artwork/dice_art.h"
#include "tools/artwork/window_art.h"

#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

namespace artwork {
namespace {

// One output file: its size, and the routine that paints it on a transparent canvas of exactly
// that size.
struct Picture {
    std::string path; // below the output folder
    int width;
    int height;
    std::function<void(Canvas&)> draw;
};

std::vector<Picture> windowPictures() {
    return {
        {"card/card0.png", kCardWidth, kCardHeight, drawCardBack},
        {"card/black.png", 496, 395, drawLogBackdrop},
        {"art/background.png", 2160, 1080, drawBackground},
        {"art/die_template.png", 32, 32, drawDieTemplate},
        {"art/life_dice.png", 240, 40, [](Canvas& c) { drawDiceStrip(c, 40, kLifeDie); }},
        {"art/player_dice.png", 240, 40, [](Canvas& c) { drawDiceStrip(c, 40, kPlayerDie); }},
        {"art/reroll.png", 40, 40, drawRerollIcon},
        {"art/plus.png", 40, 40, drawPlusIcon},
        {"art/minus.png", 40, 40, drawMinusIcon},
        {"art/shield.png", 146, 182, drawShield},
        {"art/log_anchor.png", 125, 182, drawLogAnchor},
        {"art/board_piece.png", 250, 103, drawBoardPiece},
        {"art/final.png", 450, 291, drawFinal},
    };
}

// Returns a failure naming the full path when saving fails, and nothing on success.
std::optional<game::Failure> write(const Picture& picture, const std::filesystem::path& folder) {
    Canvas canvas(picture.width, picture.height);
    picture.draw(canvas);
    const std::filesystem::path path = folder / picture.path;
    if (!canvas.savePng(path.string())) return game::Failure{"cannot write " + path.string()};
    return std::nullopt;
}

} // namespace

std::optional<game::Failure> makeArtwork(const std::string& cardFolder, const std::string& outFolder) {
    game::Outcome<game::CsvRows> rows = game::ReadCsv(cardFolder, game::kCardFile);
    if (!rows) return game::Failure{rows.error()};
    // A read that succeeds but yields no rows is refused as well, with a message naming the
    // expected file.
    if (rows.value().empty())
        return game::Failure{"no card table: " + cardFolder + "/" + game::kCardFile + " is missing or empty"};
    game::Outcome<game::CardTable> cards = game::fillCards(rows.value());
    if (!cards) return game::Failure{cards.error()};

    const std::filesystem::path out(outFolder);
    // The folders must exist before any picture is saved. The error_code overload turns a failure
    // into a message instead of an exception.
    for (const char* sub : {"card", "art"}) {
        std::error_code error;
        std::filesystem::create_directories(out / sub, error);
        if (error) return game::Failure{"cannot create " + (out / sub).string() + ": " + error.message()};
    }
    std::vector<Picture> pictures = windowPictures();
    // Cards are indexed from 1 to kCardTotal. Each card is captured by value, so the closure stays
    // valid after the loop ends, and the card whose index is kCoreCard gets the core styling.
    for (int k = 1; k <= game::kCardTotal; ++k) {
        const game::CardRec card = cards.value()[k];
        pictures.push_back({"card/card" + std::to_string(k) + ".png", kCardWidth, kCardHeight,
                            [card, k](Canvas& c) { drawCardFace(c, card, k == game::kCoreCard); }});
    }
    // Stops at the first picture that cannot be written; pictures saved before it stay on disk.
    for (const Picture& picture : pictures)
        if (std::optional<game::Failure> failed = write(picture, out)) return failed;
    return std::nullopt;
}

} // namespace artwork
