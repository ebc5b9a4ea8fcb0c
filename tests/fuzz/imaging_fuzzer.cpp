// Feeds arbitrary bytes to the shared picture decoder: the format sniffing, the
// header check, and every frame the decoder reports.

#include "platform/imaging/decoder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace {

constexpr std::uint64_t kPixelBudget = std::uint64_t{1} << 26;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    (void)imaging::sniff(bytes);
    imaging::Header header;
    (void)imaging::readHeader(bytes, header);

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
