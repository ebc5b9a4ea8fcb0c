// Feeds arbitrary bytes to the shared picture decoder: the format sniffing, the
// header check, and every frame the decoder reports.

#include "platform/imaging/decoder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    (void)imaging::sniff(bytes);
    imaging::Header header;
    (void)imaging::readHeader(bytes, header);

    std::unique_ptr<imaging::Decoder> decoder;
    if (imaging::Decoder::open(bytes, decoder) != imaging::Error::None) return 0;
    for (std::uint32_t i = 0; i < decoder->frameCount(); ++i) {
        imaging::Image frame;
        (void)decoder->frame(i, frame);
    }
    return 0;
}
