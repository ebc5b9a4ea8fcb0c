/*
 * Checks the memory stream from SHCreateMemStream: it copies the buffer, and reads short at the
 * end with S_FALSE. It seeks from three origins, refusing overflow and negative positions, and
 * handles null buffers.
 */
#include "platform/ole/stream.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

std::shared_ptr<ole::Stream> streamOf(const std::string& text) {
    // The size is narrowed to 32 bits, which is enough for the short test strings.
    return ole::SHCreateMemStream(reinterpret_cast<const std::uint8_t*>(text.data()),
                                  static_cast<std::uint32_t>(text.size()));
}

TEST(MemoryStream, HoldsACopyOfTheBuffer) {
    std::string text = "abc";
    std::shared_ptr<ole::Stream> stream = streamOf(text);
    ASSERT_TRUE(stream);
    // Changing the source after creation must not show in the stream.
    text[0] = 'x';
    char buffer[4] = {};
    std::uint32_t read = 0;
    EXPECT_EQ(stream->read(buffer, 3, &read), S_OK);
    EXPECT_EQ(read, 3u);
    EXPECT_STREQ(buffer, "abc");
    std::uint64_t size = 0;
    EXPECT_EQ(stream->stat(&size), S_OK);
    EXPECT_EQ(size, 3u);
}

TEST(MemoryStream, ReadingPastTheEndGivesWhatIsLeft) {
    std::shared_ptr<ole::Stream> stream = streamOf("abcde");
    std::array<char, 8> buffer{};
    std::uint32_t read = 0;
    EXPECT_EQ(stream->read(buffer.data(), 3, &read), S_OK);
    // After 3 of 5 bytes, 2 are left; a short read reports S_FALSE with the count actually read.
    EXPECT_EQ(stream->read(buffer.data(), 8, &read), S_FALSE);
    EXPECT_EQ(read, 2u);
    EXPECT_EQ(std::string(buffer.data(), 2), "de");
    EXPECT_EQ(stream->read(buffer.data(), 1, &read), S_FALSE);
    EXPECT_EQ(read, 0u);
}

struct Seek {
    const char* what;
    std::int64_t offset;
    ole::SeekOrigin origin;
    HRESULT result;
    std::uint64_t position; // after the seek, from a start at position 2
};

class MemoryStreamSeek : public testing::TestWithParam<Seek> {};

TEST_P(MemoryStreamSeek, MovesThePositionOrRefuses) {
    const Seek& c = GetParam();
    std::shared_ptr<ole::Stream> stream = streamOf("abcdef");
    ASSERT_EQ(stream->seek(2, ole::SeekOrigin::Begin, nullptr), S_OK);
    // 99 is a sentinel; each case checks the position afterwards through a separate zero seek.
    std::uint64_t position = 99;
    EXPECT_EQ(stream->seek(c.offset, c.origin, &position), c.result);
    std::uint64_t now = 0;
    // Seeking 0 from the current position reads the position without moving it.
    stream->seek(0, ole::SeekOrigin::Current, &now);
    EXPECT_EQ(now, c.position);
}

// From position 2 in a 6-byte stream, End + 10 gives 16 because positions past the end are
// allowed. Current - 3 would be -1 and the INT64 extremes overflow, so those are refused and the
// position stays 2.
INSTANTIATE_TEST_SUITE_P(
    Origins, MemoryStreamSeek,
    testing::Values(Seek{"FromTheStart", 4, ole::SeekOrigin::Begin, S_OK, 4},
                    Seek{"ForwardFromHere", 3, ole::SeekOrigin::Current, S_OK, 5},
                    Seek{"BackFromHere", -2, ole::SeekOrigin::Current, S_OK, 0},
                    Seek{"BackFromTheEnd", -1, ole::SeekOrigin::End, S_OK, 5},
                    Seek{"BeyondTheEnd", 10, ole::SeekOrigin::End, S_OK, 16},
                    Seek{"BeforeTheStart", -3, ole::SeekOrigin::Current, ole::STG_E_INVALIDFUNCTION, 2},
                    Seek{"MostNegative", INT64_MIN, ole::SeekOrigin::End, ole::STG_E_INVALIDFUNCTION, 2},
                    Seek{"MostPositive", INT64_MAX, ole::SeekOrigin::Current, ole::STG_E_INVALIDFUNCTION, 2}),
    [](const auto& c) { return std::string(c.param.what); });

TEST(MemoryStream, ReadsNothingAfterSeekingBeyondTheEnd) {
    std::shared_ptr<ole::Stream> stream = streamOf("ab");
    stream->seek(5, ole::SeekOrigin::Begin, nullptr);
    char c = 0;
    // read starts at 1, so the reset to 0 is seen.
    std::uint32_t read = 1;
    EXPECT_EQ(stream->read(&c, 1, &read), S_FALSE);
    EXPECT_EQ(read, 0u);
}

TEST(MemoryStream, AnEmptyBufferGivesAnEmptyStreamAndNullBytesAreRefused) {
    std::shared_ptr<ole::Stream> empty = ole::SHCreateMemStream(nullptr, 0);
    ASSERT_TRUE(empty);
    std::uint64_t size = 1;
    empty->stat(&size);
    EXPECT_EQ(size, 0u);
    // A null buffer is accepted only with length 0.
    EXPECT_FALSE(ole::SHCreateMemStream(nullptr, 1));
}

} // namespace
