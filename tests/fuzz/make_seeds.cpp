// Writes the seed corpora of the fuzzers: a few small valid pictures of every
// format, the shipped card table, a few game records and start-up inputs made
// of them, so that the corpora need not be kept in the repository. Usage:
// make_seeds <folder>; it fills <folder>/pictures, <folder>/cards,
// <folder>/records and <folder>/startup.

#include "testing/test_pictures.h"
#include "tests/fuzz/startup_input.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

void save(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void save(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    save(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string asText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_seeds <folder>\n";
        return 2;
    }
    const std::filesystem::path pictures = std::filesystem::path(argv[1]) / "pictures";
    const std::filesystem::path cards = std::filesystem::path(argv[1]) / "cards";
    const std::filesystem::path records = std::filesystem::path(argv[1]) / "records";
    const std::filesystem::path startup = std::filesystem::path(argv[1]) / "startup";
    for (const auto& folder : {pictures, cards, records, startup})
        std::filesystem::create_directories(folder);

    using namespace testpictures;
    const Pixels card = cardLike(12, 8);
    const Pixels opaque = make(5, 3, [](int x, int y) { return 0xFF000000u | (x * 40u << 16) | (y * 80u); });
    save(pictures / "card.png", encodePng(card));
    save(pictures / "opaque.png", encodePng(opaque));
    save(pictures / "card.bmp", encodeBmp(card));
    save(pictures / "card.jpg", encodeJpeg(card));

    // Three frames that use every disposal, a transparent index and a palette of their own.
    const std::vector<std::uint32_t> palette{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    std::vector<GifFrame> frames{
        {0, 0, 4, 4, std::vector<std::uint8_t>(16, 1), -1, 1, {}},
        {1, 1, 2, 2, {0, 3, 3, 0}, 0, 2, {}},
        {2, 0, 2, 3, {1, 0, 1, 0, 1, 0}, 1, 3, {0x101010, 0x808080}},
    };
    save(pictures / "frames.gif", encodeGif(4, 4, palette, frames));
    // Many small frames over a larger canvas, as long animations are.
    std::vector<GifFrame> steps;
    for (int i = 0; i < 12; ++i)
        steps.push_back(
            {i, i, 2, 2, std::vector<std::uint8_t>(4, static_cast<std::uint8_t>(i % 4)), -1, i % 4, {}});
    save(pictures / "steps.gif", encodeGif(16, 16, palette, steps));
    const std::vector<std::uint8_t> single =
        encodeGif(3, 2, palette, {{0, 0, 3, 2, {0, 1, 2, 3, 2, 1}, -1, 0, {}}});
    save(pictures / "single.gif", single);

    const std::string table = fileText(GRENDAX_CARD_TABLE);
    save(cards / "card.csv", table);

    save(records / "games.csv", " 1; 9\r\n 0; 4\r\n 0; 1\r\n 1; 25\r\n");
    save(records / "odd.csv", "1;2.5\n\n0\r\n-1;1e3;x\r\n 1; 20");

    // The shipped table with a picture in the deck, the backdrop, a card
    // face and the window's background; the table alone; a short card line.
    save(startup / "deck.bin", fuzzinput::joinStartupInput(0, table, asText(encodePng(card))));
    save(startup / "backdrop.bin", fuzzinput::joinStartupInput(1, table, asText(encodeBmp(opaque))));
    save(startup / "face.bin", fuzzinput::joinStartupInput(2, table, asText(encodeJpeg(card))));
    save(startup / "background.bin", fuzzinput::joinStartupInput(18, table, asText(encodePng(opaque))));
    // GIF and BMP headers carry no checksum, so their sizes mutate freely:
    // a deck, a backdrop or a die strip of any shape.
    save(startup / "deck_gif.bin", fuzzinput::joinStartupInput(0, table, asText(single)));
    save(startup / "backdrop_gif.bin",
         fuzzinput::joinStartupInput(1, table, asText(encodeGif(4, 4, palette, frames))));
    save(startup / "dice_bmp.bin", fuzzinput::joinStartupInput(21, table, asText(encodeBmp(card))));
    save(startup / "deck_bmp.bin", fuzzinput::joinStartupInput(0, table, asText(encodeBmp(opaque))));
    save(startup / "alone.bin", fuzzinput::joinStartupInput(0, table, ""));
    save(startup / "short.bin", fuzzinput::joinStartupInput(0, table.substr(0, table.size() / 2), ""));
    return 0;
}
