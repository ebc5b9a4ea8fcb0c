// The artwork generator writes every picture the window loads, at the size
// the window expects, and draws the card faces from the card table it reads.

#include "platform/common/sdl_ptr.h"
#include "testing/temp_folder.h"
#include "tools/artwork/artwork.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace {

using game::test::TempFolder;

// The folder holding the shipped card.csv, which RenamedCardChangesItsFaceOnly also reads
// directly.
const std::string kShippedCards = GRENDAX_CARD_DATA;

using SurfacePtr = platform::SdlSurfacePtr;

// A picture as straight ARGB, or null when it cannot be read.
SurfacePtr loadPicture(const std::string& path) {
    // IMG_Load chooses the decoder from the file; converting to ARGB8888 makes every pixel a
    // 32-bit word with alpha in the top byte, whatever the file's own format.
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

std::uint32_t pixelAt(const SDL_Surface* s, int x, int y) {
    // pitch can exceed w * 4, so rows are stepped by pitch and only then indexed by x.
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// Rows are compared over their w * 4 bytes only, so padding at the end of a pitch never counts.
bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(
                static_cast<const std::uint8_t*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch,
                static_cast<const std::uint8_t*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch,
                static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The whole file as bytes; a file that cannot be opened yields an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pictures drawn once from the shipped card table, shared by the tests
// that only read them.
class ShippedArtwork : public testing::Test {
  protected:
    // Any failure is stored rather than asserted here, so each test reports it from SetUp.
    static void SetUpTestSuite() {
        s_out = new TempFolder();
        s_failure = artwork::makeArtwork(kShippedCards, s_out->path());
    }
    static void TearDownTestSuite() {
        delete s_out;
        s_out = nullptr;
    }
    // Stops every test of the suite at once when the shared generation failed, showing its
    // message.
    void SetUp() override { ASSERT_FALSE(s_failure) << s_failure->message; }

    // Usable only between SetUpTestSuite and TearDownTestSuite, while s_out exists.
    static std::string path(const std::string& name) { return s_out->path() + "/" + name; }

    static TempFolder* s_out;
    static std::optional<game::Failure> s_failure;
};

TempFolder* ShippedArtwork::s_out = nullptr;
std::optional<game::Failure> ShippedArtwork::s_failure;

TEST_F(ShippedArtwork, EveryCardHasAFaceOfTheDeckPictureSize) {
    // card0 is the deck's card back; card k is line k + 1 of card.csv.
    for (int k = 0; k <= 16; ++k) {
        // card0 through card16: seventeen faces, each expected at 250 by 388.
        SurfacePtr face = loadPicture(path("card/card" + std::to_string(k) + ".png"));
        ASSERT_TRUE(face) << "card" << k;
        EXPECT_EQ(face->w, 250) << "card" << k;
        EXPECT_EQ(face->h, 388) << "card" << k;
    }
}

TEST_F(ShippedArtwork, CardFacesDifferFromEachOther) {
    for (int k = 1; k <= 16; ++k) {
        SurfacePtr face = loadPicture(path("card/card" + std::to_string(k) + ".png"));
        // k % 16 + 1 pairs each card with the next, and card 16 with card 1 (16 % 16 + 1 = 1), so
        // the faces are compared around a ring.
        SurfacePtr next = loadPicture(path("card/card" + std::to_string(k % 16 + 1) + ".png"));
        ASSERT_TRUE(face && next);
        EXPECT_FALSE(samePixels(face.get(), next.get())) << "card" << k;
    }
}

struct PictureSize {
    const char* name;
    int width;
    int height;
};

TEST_F(ShippedArtwork, WindowPicturesHaveTheirSizes) {
    const PictureSize pictures[] = {
        {"art/background.png", 2160, 1080}, {"art/die_template.png", 32, 32},
        {"art/life_dice.png", 240, 40},     {"art/player_dice.png", 240, 40},
        {"art/reroll.png", 40, 40},         {"art/plus.png", 40, 40},
        {"art/minus.png", 40, 40},          {"art/shield.png", 146, 182},
        {"art/log_anchor.png", 125, 182},   {"art/board_piece.png", 250, 103},
        {"art/final.png", 450, 291},
    };
    for (const PictureSize& p : pictures) {
        SurfacePtr picture = loadPicture(path(p.name));
        ASSERT_TRUE(picture) << p.name;
        EXPECT_EQ(picture->w, p.width) << p.name;
        EXPECT_EQ(picture->h, p.height) << p.name;
    }
    // black.png only has to load; its size is not pinned.
    EXPECT_TRUE(loadPicture(path("card/black.png")));
}

TEST_F(ShippedArtwork, ButtonPicturesLieOnTransparency) {
    for (const char* name : {"art/reroll.png", "art/plus.png", "art/minus.png"}) {
        SurfacePtr picture = loadPicture(path(name));
        ASSERT_TRUE(picture) << name;
        // The top-left pixel must be fully transparent and more than 60 pixels fully opaque: a
        // drawn button on a clear ground.
        EXPECT_EQ(pixelAt(picture.get(), 0, 0) >> 24, 0u) << name;
        int opaque = 0;
        for (int y = 0; y < picture->h; ++y)
            for (int x = 0; x < picture->w; ++x)
                if (pixelAt(picture.get(), x, y) >> 24 == 255) ++opaque;
        EXPECT_GT(opaque, 60) << name;
    }
}

struct Channels {
    int r, g, b;
};

Channels channelsAt(const SDL_Surface* s, int x, int y) {
    std::uint32_t p = pixelAt(s, x, y);
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
}

TEST_F(ShippedArtwork, LifeDiceAreRedAndPlayerDiceIvory) {
    SurfacePtr life = loadPicture(path("art/life_dice.png"));
    SurfacePtr player = loadPicture(path("art/player_dice.png"));
    ASSERT_TRUE(life && player);
    for (int face = 0; face < 6; ++face) {
        // The middle of the lower edge: the die's body, never a pip.
        Channels red = channelsAt(life.get(), face * 40 + 20, 35);
        // Each die face is 40 pixels wide in the 240-pixel strip, so face index n is sampled at x
        // = n * 40 + 20, y = 35; index 2 gives x = 100.
        Channels ivory = channelsAt(player.get(), face * 40 + 20, 35);
        // Red means the red channel exceeds green by more than 80, with green plus blue below 160;
        // ivory means the three channels average above 190.
        EXPECT_GT(red.r, red.g + 80) << "face " << face + 1;
        EXPECT_LT(red.g + red.b, 160) << "face " << face + 1;
        EXPECT_GT(ivory.r + ivory.g + ivory.b, 3 * 190) << "face " << face + 1;
    }
}

TEST(Artwork, RenamedCardChangesItsFaceOnly) {
    TempFolder shipped;
    // A reference set drawn from the unchanged table.
    ASSERT_FALSE(artwork::makeArtwork(kShippedCards, shipped.path()));

    std::string table = readFile(kShippedCards + "/card.csv");
    // The table is stored in Windows-1251, so both names are converted before matching; the
    // trailing separator makes the search match a name that ends there.
    const std::string oldName = game::test::toWindows1251("Щитолом;");
    const std::size_t at = table.find(oldName);
    ASSERT_NE(at, std::string::npos);
    table.replace(at, oldName.size(), game::test::toWindows1251("Молот;"));
    TempFolder edited;
    edited.write("card.csv", table);
    // The edited table and its output share one folder, which holds only card.csv before
    // generation.
    ASSERT_FALSE(artwork::makeArtwork(edited.path(), edited.path()));

    for (int k = 1; k <= 16; ++k) {
        const std::string name = "/card/card" + std::to_string(k) + ".png";
        SurfacePtr before = loadPicture(shipped.path() + name);
        SurfacePtr after = loadPicture(edited.path() + name);
        ASSERT_TRUE(before && after);
        // Щитолом is card 5, on line 6.
        EXPECT_EQ(samePixels(before.get(), after.get()), k != 5) << "card" << k;
    }
}

// Each bad table must give a failure with a non-empty message and leave the output folder
// uncreated.
TEST(Artwork, CardTableTheGameRefusesWritesNoPicture) {
    const struct {
        const char* what;
        const char* table; // empty: no card.csv at all
    } cases[] = {
        {"no card.csv", ""},
        {"a card line of three fields", "header\nA;1;2\n"},
        {"slots outside 16 bits", "header\nA;70000;2;5/6;012;D1;S;AL\n"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        // An empty table string means no card.csv is written at all.
        if (*c.table) folder.write("card.csv", c.table);
        std::optional<game::Failure> failed = artwork::makeArtwork(folder.path(), folder.path() + "/out");
        ASSERT_TRUE(failed) << c.what;
        EXPECT_FALSE(failed->message.empty()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(folder.path() + "/out")) << c.what;
    }
}

TEST(Artwork, ShortCardTableStillGivesEveryFace) {
    // Cards without a line stay empty; the window still finds a face for each.
    TempFolder folder;
    // The single line is card 1; cards 2 to 16 have no line.
    folder.write("card.csv", game::test::toWindows1251("header\nСканер;1;2;5/6;012;D1;S;AL\n"));
    ASSERT_FALSE(artwork::makeArtwork(folder.path(), folder.path()));
    for (int k = 1; k <= 16; ++k)
        EXPECT_TRUE(loadPicture(folder.path() + "/card/card" + std::to_string(k) + ".png")) << "card" << k;
}

TEST(Artwork, UnwritableOutputIsAFailure) {
    TempFolder folder;
    // A plain file named card stands where the card folder must go, so writing the faces fails,
    // and the message must mention card.
    folder.write("card", "a file where the folder should be");
    std::optional<game::Failure> failed = artwork::makeArtwork(kShippedCards, folder.path());
    ASSERT_TRUE(failed);
    EXPECT_NE(failed->message.find("card"), std::string::npos);
}

TEST(Artwork, BuildPutsThePicturesBesideTheProgram) {
    // The folder named by GRENDAX_RUNTIME_DIR; only the presence of a few generated files there is
    // checked.
    const std::string folder = GRENDAX_RUNTIME_DIR;
    for (const char* name : {"card/card0.png", "card/card16.png", "card/black.png", "art/background.png"})
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
}

} // namespace
