// Writes the seed corpora of the fuzzers: a few small valid pictures of every
// format and the shipped card table, so that the corpora need not be kept in
// the repository. Usage: make_seeds <folder>; it fills <folder>/pictures and
// <folder>/cards.

#include "tests/platform/imaging/test_pictures.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

void save(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_seeds <folder>\n";
        return 2;
    }
    const std::filesystem::path pictures = std::filesystem::path(argv[1]) / "pictures";
    const std::filesystem::path cards = std::filesystem::path(argv[1]) / "cards";
    std::filesystem::create_directories(pictures);
    std::filesystem::create_directories(cards);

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
    save(pictures / "single.gif", encodeGif(3, 2, palette, {{0, 0, 3, 2, {0, 1, 2, 3, 2, 1}, -1, 0, {}}}));

    std::filesystem::copy_file(GRENDAX_CARD_TABLE, cards / "card.csv",
                               std::filesystem::copy_options::overwrite_existing);
    return 0;
}
