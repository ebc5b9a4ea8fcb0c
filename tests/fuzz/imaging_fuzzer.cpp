// Feeds arbitrary bytes to the shared picture decoder (the format sniffing,
// the header check and every frame the decoder reports) and, as a file, to
// the toolkit's loader of the window's artwork.

#include "platform/imaging/decoder.h"
#include "platform/toolkit/load_picture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::uint64_t kPixelBudget = std::uint64_t{1} << 26;

// The bytes as a file in memory, loaded by path as the window loads its pictures.
void loadAsFile(const std::uint8_t* data, std::size_t size) {
    int fd = memfd_create("picture", MFD_CLOEXEC);
    if (fd < 0) return;
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    (void)toolkit::LoadPicture("/proc/self/fd/" + std::to_string(fd));
    close(fd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    (void)imaging::sniff(bytes);
    imaging::Header header;
    (void)imaging::readHeader(bytes, header);
    loadAsFile(data, size);

    std::unique_ptr<imaging::Decoder> decoder;
    if (imaging::Decoder::open(bytes, decoder) != imaging::Error::None) return 0;
    // Each frame is a whole canvas, however few bytes encode it, so besides
    // the last one, which is composed over all the frames before it, only the
    // first frames within a budget are taken.
    const std::uint64_t canvas = std::uint64_t{decoder->width()} * decoder->height();
    const std::uint32_t count = decoder->frameCount();
    imaging::Image frame;
    (void)decoder->frame(count - 1, frame);
    for (std::uint32_t i = 0; i + 1 < count && (i + 2) * canvas <= kPixelBudget; ++i)
        (void)decoder->frame(i, frame);
    return 0;
}
