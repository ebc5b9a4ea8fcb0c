// make_artwork <card folder> <output folder>: the build runs it to draw the
// card faces from card.csv and the window's pictures beside the program.

#include "tools/artwork/artwork.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_artwork <folder with card.csv> <output folder>\n");
        return 2;
    }
    if (std::optional<game::Failure> failed = artwork::makeArtwork(argv[1], argv[2])) {
        std::fprintf(stderr, "make_artwork: %s\n", failed->message.c_str());
        return 1;
    }
    return 0;
}
