/*
 * Converts between bytes and base64 text with OpenSSL's block codecs, and computes MD5 digests.
 * Long input goes through in chunks whose results are simply appended. Decoding first validates
 * the whole text in CheckedPadding, whose padding count is then needed to trim the decoded bytes.
 */
#include "src/persistence/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>

#include "src/util/FormatException.h"

namespace Quillmere {
namespace {

// The block codecs take int lengths; whole quanta per call keep the chunks joinable.
constexpr std::size_t kChunkBytes = 3 * 1024 * 1024;
// 3 MiB of bytes match 4 MiB of text. As a multiple of three, a full chunk encodes without
// padding, so '=' can appear only at the very end.
constexpr std::size_t kChunkText = kChunkBytes / 3 * 4;

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// OpenSSL's block decoder tolerates surrounding white space and says nothing about where padding
// sits, so the text is checked here first.
std::size_t CheckedPadding(std::string_view text) {
    if (text.size() % 4 != 0) throw FormatException(kInvalidBase64Message);
    std::size_t padding = 0;
    // Counts trailing '=' only. One further forward, as in "A=B=", is left for the alphabet check
    // below to reject.
    while (padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    if (padding > 2) throw FormatException(kInvalidBase64Message);
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsAlphabet(text[i])) throw FormatException(kInvalidBase64Message);
    }
    return padding;
}

}  // namespace

std::string ToStringBase64(const Bytes& bytes) {
    // The extra byte holds the NUL that EVP_EncodeBlock writes after its text; the resize below
    // drops it.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    std::size_t written = 0;
    for (std::size_t from = 0; from < bytes.size(); from += kChunkBytes) {
        const std::size_t count = std::min(kChunkBytes, bytes.size() - from);
        written += static_cast<std::size_t>(
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + written),
                            bytes.data() + from, static_cast<int>(count)));
    }
    text.resize(written);
    return text;
}

Bytes FromStringBase64(std::string_view text) {
    const std::size_t padding = CheckedPadding(text);
    Bytes bytes(text.size() / 4 * 3);
    std::size_t written = 0;
    for (std::size_t from = 0; from < text.size(); from += kChunkText) {
        const std::size_t count = std::min(kChunkText, text.size() - from);
        const int decoded = EVP_DecodeBlock(
            bytes.data() + written, reinterpret_cast<const unsigned char*>(text.data() + from),
            static_cast<int>(count));
        if (decoded < 0) throw FormatException(kInvalidBase64Message);
        written += static_cast<std::size_t>(decoded);
    }
    // EVP_DecodeBlock counts padding as zero bytes: "TQ==" decodes to three, and removing two
    // leaves the single real one.
    bytes.resize(written - padding);
    return bytes;
}

Bytes GetMD5(const Bytes& data) {
    Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 digest failed");
    }
    // The buffer fits the largest digest; MD5 fills 16 bytes of it.
    digest.resize(length);
    return digest;
}

std::string GetMD5asBase64(const Bytes& data) {
    return ToStringBase64(GetMD5(data));
}

}  // namespace Quillmere
