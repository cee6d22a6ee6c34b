/*
 * Checks gzip packing and unpacking without outside tools. ZipStream packs a buffer in place,
 * UnzipBytes unpacks into a separate output, and the Handle functions do the same behind a flag
 * that can turn them off. Most cases prepare the output with known text, to show that success
 * replaces it and failure leaves it as it was.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "src/persistence/ZipUtility.h"

namespace Quillmere {
namespace {

Bytes AsBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// The range must lie within the bytes, as nothing is clamped here.
Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t count) {
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                 bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}

Bytes Payload() {
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "<string>value " + std::to_string(i) + "</string>\n";
    return AsBytes(text);
}

TEST(CodecZipTest, DecompressionGivesBackTheInputAcrossManyReads) {
    const Bytes input = Payload();
    Bytes stream = input;
    ZipUtility::HandleCompression(true, stream);
    ASSERT_LT(stream.size(), input.size());

    Bytes output = AsBytes("stale");
    // With the flag on or off, the old output must be replaced and not extended.
    ZipUtility::HandleDecompression(true, stream, output);
    EXPECT_EQ(output, input);
}

TEST(CodecZipTest, FlagsOffPassBytesThrough) {
    const Bytes input = AsBytes("<plain/>");
    Bytes stream = input;
    ZipUtility::HandleCompression(false, stream);
    EXPECT_EQ(stream, input);

    Bytes output = AsBytes("stale");
    ZipUtility::HandleDecompression(false, stream, output);
    EXPECT_EQ(output, input);
}

TEST(CodecZipTest, TruncatedOrDamagedDataThrowsAndLeavesOutputAlone) {
    Bytes member = Payload();
    ZipUtility::ZipStream(member, 2048);
    const std::size_t size = member.size();

    Bytes badCrc = member;
    // The last eight bytes are the trailer: four of CRC, then four of length. Size - 6 falls in
    // the CRC and size - 1 is the top byte of the length.
    badCrc[size - 6] ^= 0x01;
    Bytes badLength = member;
    badLength[size - 1] ^= 0x01;
    Bytes badMagic = member;
    badMagic[1] = 0x8c;
    Bytes damagedBody = member;
    damagedBody[size / 2] ^= 0xff;
    Bytes trailingGarbage = member;
    // Four bytes after a complete member are not a member of their own, so the whole input is
    // refused.
    trailingGarbage.insert(trailingGarbage.end(), {'j', 'u', 'n', 'k'});

    // The ten-byte header is followed by 24 characters of digest and a zero, so a cut at 20 falls
    // inside the comment.
    const struct {
        const char* name;
        Bytes data;
    } cases[] = {
        {"empty", {}},
        {"not gzip", AsBytes("definitely not gzip data")},
        {"header only", Slice(member, 0, 10)},
        {"cut in the comment", Slice(member, 0, 20)},
        {"cut in the body", Slice(member, 0, size / 2)},
        {"no trailer", Slice(member, 0, size - 8)},
        {"cut in the trailer", Slice(member, 0, size - 3)},
        {"wrong CRC", badCrc},
        {"wrong length", badLength},
        {"wrong magic", badMagic},
        {"damaged body", damagedBody},
        {"garbage after the member", trailingGarbage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes output = AsBytes("kept");
        EXPECT_THROW(ZipUtility::UnzipBytes(output, c.data), std::runtime_error);
        EXPECT_EQ(output, AsBytes("kept"));
    }
}

TEST(CodecZipTest, InflatingStopsAtTheBoundAndRefusesTheData) {
    // A few tens of kilobytes that unpack to just over the default bound.
    Bytes bomb(ZipUtility::kDefaultMaxInflatedBytes + 1, 0);
    ZipUtility::ZipStream(bomb, 2048);
    // Guards the premise: the packed data must be small, so only the unpacked size can cause the
    // refusal.
    ASSERT_LT(bomb.size(), 100u * 1024);
    Bytes output = AsBytes("kept");
    EXPECT_THROW(ZipUtility::UnzipBytes(output, bomb), std::runtime_error);
    EXPECT_EQ(output, AsBytes("kept"));

    // A caller's own bound, met exactly and passed by one byte.
    const Bytes input = Payload();
    Bytes member = input;
    ZipUtility::ZipStream(member, 2048);
    ZipUtility::UnzipBytes(output, member, input.size());
    EXPECT_EQ(output, input);
    // The bound is one byte short, and the output must keep the result of the successful call
    // above.
    EXPECT_THROW(ZipUtility::HandleDecompression(true, member, output, input.size() - 1),
                 std::runtime_error);
    EXPECT_EQ(output, input);
}

TEST(CodecZipTest, ZeroBufferSizeIsRejected) {
    Bytes stream = AsBytes("data");
    EXPECT_THROW(ZipUtility::ZipStream(stream, 0), std::invalid_argument);
    // The buffer is packed in place, so the size has to be refused before it is touched.
    EXPECT_EQ(stream, AsBytes("data"));
}

}  // namespace
}  // namespace Quillmere
