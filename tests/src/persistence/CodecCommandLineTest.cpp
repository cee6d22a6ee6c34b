// The codecs against the system's own command-line tools: what they write must be what the tools
// read, and what the tools write must read back here.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "src/persistence/AESEncryption.h"
#include "src/persistence/Base64.h"
#include "src/persistence/ZipUtility.h"
#include "tests/support/TestSupport.h"

namespace Quillmere {
namespace {

// An exit code of -1 stands for a tool that could not be run.
struct ToolResult {
    int exitCode = -1;
    Bytes output;
};

// Runs a tool from PATH with an argument vector (no shell), stderr dropped.
ToolResult RunTool(const std::vector<std::string>& arguments) {
    const quill::test::ProcessResult run = quill::test::RunProcess(arguments);
    // The failure is recorded without ending the test, so callers still check the exit code before
    // they rely on the output.
    if (run.exitCode == -1) ADD_FAILURE() << "cannot run " << arguments[0];
    return {run.exitCode, Bytes(run.output.begin(), run.output.end())};
}

// Returns the path, so that a call can stand directly in a tool's argument list. The view carries
// an explicit size because the data may contain zero bytes. Tests reuse a name in every round and
// count on the new content replacing the old.
std::string WriteFile(const quill::test::TempDir& dir, const std::string& name,
                      const Bytes& bytes) {
    return quill::test::WriteFile(
        dir, name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Bytes AsBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// The enc tool takes its key and iv as plain hex digits. Each byte needs both digits: without the
// leading zero, 05 1f would become 51f. The buffer holds two digits and the terminator.
std::string Hex(const Bytes& bytes) {
    std::string text;
    char digits[3];
    for (std::uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

// The output of this engine for a given seed is fixed by the standard, so a failing case can be
// repeated anywhere. Each byte is the low eight bits of one draw.
Bytes RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 engine(seed);
    Bytes bytes(count);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(engine());
    return bytes;
}

// Text that compresses well mixed with noise that does not, large enough for several buffers.
Bytes SaveLikeBytes() {
    // Begins with the UTF-8 byte order mark, which the codecs must carry through as ordinary
    // bytes. The 400 items alone exceed 40,000 bytes, many times the 2048-byte buffer used below.
    std::string xml = "\xEF\xBB\xBF<SerializableDictionaryOfStringString>\n";
    for (int i = 0; i < 400; ++i) {
        xml += "\t<item>\n\t\t<key>\n\t\t\t<string>key" + std::to_string(i) +
               "</string>\n\t\t</key>\n\t\t<value>\n\t\t\t<string>" + std::to_string(i * 7919) +
               "</string>\n\t\t</value>\n\t</item>\n";
    }
    Bytes bytes = AsBytes(xml);
    const Bytes noise = RandomBytes(6000, 7);
    bytes.insert(bytes.end(), noise.begin(), noise.end());
    return bytes;
}

TEST(CodecCommandLineTest, Base64AgreesWithTheBase64Tool) {
    quill::test::TempDir dir;
    // Sizes 0 to 5 cover each padding length. 57 bytes encode to 76 characters, the width at which
    // the tool wraps by default, and 58 go past it.
    for (std::size_t size : {0u, 1u, 2u, 3u, 4u, 5u, 57u, 58u, 1000u}) {
        SCOPED_TRACE(size);
        const Bytes bytes = RandomBytes(size, static_cast<unsigned>(size));

        const std::string text = ToStringBase64(bytes);
        const ToolResult decoded =
            RunTool({"base64", "-d", WriteFile(dir, "ours.txt", AsBytes(text))});
        EXPECT_EQ(decoded.exitCode, 0);
        EXPECT_EQ(decoded.output, bytes);

        // Wrapping is turned off because our text has no line breaks and the two are compared
        // character by character.
        ToolResult encoded = RunTool({"base64", "-w", "0", WriteFile(dir, "raw.bin", bytes)});
        ASSERT_EQ(encoded.exitCode, 0);
        EXPECT_EQ(text, std::string(encoded.output.begin(), encoded.output.end()));
        EXPECT_EQ(FromStringBase64(std::string(encoded.output.begin(), encoded.output.end())),
                  bytes);
    }
}

TEST(CodecCommandLineTest, Md5AgreesWithTheDigestTool) {
    quill::test::TempDir dir;
    for (const Bytes& data : {Bytes{}, AsBytes("abc"), SaveLikeBytes()}) {
        // The binary option prints the 16 raw digest bytes instead of a line of hex.
        const ToolResult digest =
            RunTool({"openssl", "dgst", "-md5", "-binary", WriteFile(dir, "data.bin", data)});
        ASSERT_EQ(digest.exitCode, 0);
        EXPECT_EQ(GetMD5(data), digest.output);
        EXPECT_EQ(GetMD5asBase64(data), ToStringBase64(digest.output));
    }
}

TEST(CodecCommandLineTest, GzipToolReadsOurMemberAndItsCommentHoldsTheDigest) {
    quill::test::TempDir dir;
    for (const Bytes& input : {Bytes{}, AsBytes("x"), SaveLikeBytes()}) {
        // A one-byte buffer forces the compressor through as many rounds as possible; the member
        // must be valid with either size.
        for (std::size_t bufferSize : {std::size_t{1}, std::size_t{2048}}) {
            SCOPED_TRACE(testing::Message() << input.size() << " bytes, buffer " << bufferSize);
            Bytes zipped = input;
            ZipUtility::ZipStream(zipped, bufferSize);
            const std::string file = WriteFile(dir, "save.gz", zipped);

            // This makes the tool verify the CRC and length in the trailer, apart from the
            // comparison of the unpacked bytes.
            EXPECT_EQ(RunTool({"gzip", "-t", file}).exitCode, 0);
            const ToolResult unzipped = RunTool({"gzip", "-dc", file});
            EXPECT_EQ(unzipped.exitCode, 0);
            EXPECT_EQ(unzipped.output, input);

            // The fixed gzip header is ten bytes long. The checks up to index 9 read it, and the
            // comment must follow it.
            ASSERT_GT(zipped.size(), 10u);
            EXPECT_EQ(zipped[0], 0x1f);
            EXPECT_EQ(zipped[1], 0x8b);
            EXPECT_EQ(zipped[2], 8);     // deflate
            EXPECT_EQ(zipped[3], 0x10);  // FCOMMENT only: no name, extra or header CRC
            // With no time stored, the header does not change from one run to the next.
            EXPECT_EQ(Bytes(zipped.begin() + 4, zipped.begin() + 8), Bytes(4, 0));  // mtime
            EXPECT_EQ(zipped[8], 2);  // best compression
            EXPECT_EQ(zipped[9], 3);  // OS
            // With no other optional field set, the comment starts at byte 10 and runs to the
            // first zero. Base64 text holds no zero byte; a 16-byte digest gives 24 characters.
            const auto end = std::find(zipped.begin() + 10, zipped.end(), 0);
            ASSERT_NE(end, zipped.end());
            EXPECT_EQ(std::string(zipped.begin() + 10, end), GetMD5asBase64(input));
        }
    }
}

TEST(CodecCommandLineTest, UnzipReadsWhatTheGzipToolWrites) {
    quill::test::TempDir dir;
    const Bytes input = SaveLikeBytes();
    // The tool stores the file name and time in the header, which reading must step over.
    const ToolResult zipped = RunTool({"gzip", "-9", "-c", WriteFile(dir, "save.xml", input)});
    ASSERT_EQ(zipped.exitCode, 0);
    // Bit 0x08 marks a stored file name. Without it the test would no longer prove that reading
    // skips one.
    ASSERT_NE(zipped.output[3] & 0x08, 0);

    Bytes output;
    ZipUtility::UnzipBytes(output, zipped.output);
    EXPECT_EQ(output, input);

    // A gzip file may hold several members in a row, and their contents are joined on reading. One
    // member comes from the tool and one from us.
    Bytes twoMembers = zipped.output;
    Bytes ours = AsBytes("tail");
    ZipUtility::ZipStream(ours, 2048);
    twoMembers.insert(twoMembers.end(), ours.begin(), ours.end());
    const ToolResult joined = RunTool({"gzip", "-dc", WriteFile(dir, "two.gz", twoMembers)});
    ASSERT_EQ(joined.exitCode, 0);
    // The output still holds the first result, so this also shows that it is replaced and not
    // appended to.
    ZipUtility::UnzipBytes(output, twoMembers);
    EXPECT_EQ(output, joined.output);
}

TEST(CodecCommandLineTest, AesCbcAgreesWithTheEncTool) {
    quill::test::TempDir dir;
    const struct {
        const char* cipher;
        std::size_t keySize;
    } ciphers[] = {{"-aes-128-cbc", 16}, {"-aes-192-cbc", 24}, {"-aes-256-cbc", 32}};
    for (const auto& cipher : ciphers) {
        const AESEncryption::Transform transform{RandomBytes(cipher.keySize, 11),
                                                 RandomBytes(16, 12)};
        // 15, 16 and 17 lie around the block size. Padding is always added, so 0 bytes encrypt to
        // 16 and 16 bytes encrypt to 32.
        for (std::size_t size : {0u, 1u, 15u, 16u, 17u, 5000u}) {
            SCOPED_TRACE(testing::Message() << cipher.cipher << ", " << size << " bytes");
            const Bytes plain = RandomBytes(size, static_cast<unsigned>(size) + 100);
            // The key is given directly and not as a password, so the tool derives nothing and
            // writes no salt header.
            const std::vector<std::string> common = {
                "openssl",          "enc", cipher.cipher,    "-K",
                Hex(transform.key), "-iv", Hex(transform.iv)};

            const Bytes ours = AESEncryption::Encrypt(plain, transform);
            std::vector<std::string> decrypt = common;
            // Position 2 is just after the enc subcommand, which must stay in front of its
            // options.
            decrypt.insert(decrypt.begin() + 2, "-d");
            decrypt.insert(decrypt.end(), {"-in", WriteFile(dir, "ours.bin", ours)});
            const ToolResult decrypted = RunTool(decrypt);
            EXPECT_EQ(decrypted.exitCode, 0);
            EXPECT_EQ(decrypted.output, plain);

            std::vector<std::string> encrypt = common;
            encrypt.insert(encrypt.end(), {"-in", WriteFile(dir, "plain.bin", plain)});
            const ToolResult encrypted = RunTool(encrypt);
            ASSERT_EQ(encrypted.exitCode, 0);
            EXPECT_EQ(AESEncryption::Decrypt(encrypted.output, &transform), plain);
            // With the same key, iv and padding, CBC has only one possible result, so the bytes
            // must match and not merely decrypt alike.
            EXPECT_EQ(encrypted.output, ours);
        }
    }
}

}  // namespace
}  // namespace Quillmere
