/*
 * Turns stored key material into a key and IV, and runs AES-CBC over whole byte buffers through
 * OpenSSL's EVP interface. LoadData undoes the outer base64, then the mask, then splits the result
 * at '|' and decodes both halves; the transform ends up in the object's one field, or the field
 * stays empty. GenerateKeyMaterial takes the same steps in reverse. Encrypt and Decrypt are static
 * and get their transform as an argument; both end in RunCipher, which throws rather than return
 * partial output.
 */
#include "src/persistence/AESEncryption.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>

#include "src/persistence/Base64.h"
#include "src/util/FormatException.h"

namespace Quillmere {
namespace {

constexpr std::size_t kBlockSize = 16;
constexpr std::size_t kGeneratedKeySize = 16;
// EVP_CipherUpdate counts in int; slices of whole blocks keep CBC chaining intact across calls.
constexpr std::size_t kMaxUpdate =
    (static_cast<std::size_t>(INT_MAX) / kBlockSize - 1) * kBlockSize;

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// The key length alone picks the AES variant. Both sizes are checked here because
// EVP_CipherInit_ex gets bare pointers and would read past a short key or IV.
const EVP_CIPHER* CipherFor(const AESEncryption::Transform& transform) {
    if (transform.iv.size() != kBlockSize) {
        throw std::invalid_argument("AES: the IV must be 16 bytes");
    }
    switch (transform.key.size()) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            throw std::invalid_argument("AES: the key must be 16, 24 or 32 bytes");
    }
}

Bytes RunCipher(const Bytes& input, const AESEncryption::Transform& transform, bool encrypt) {
    const EVP_CIPHER* cipher = CipherFor(transform);
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) throw std::runtime_error("AES: cannot create a cipher context");
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, transform.key.data(), transform.iv.data(),
                          encrypt ? 1 : 0) != 1) {
        throw std::runtime_error("AES: cannot initialise the cipher");
    }

    // Padding adds 1 to 16 bytes, so one extra block covers the largest result: 20 bytes become
    // 32, 32 become 48, and empty input becomes 16.
    Bytes output(input.size() + kBlockSize);
    std::size_t written = 0;
    for (std::size_t from = 0; from < input.size(); from += kMaxUpdate) {
        const std::size_t count = std::min(kMaxUpdate, input.size() - from);
        int length = 0;
        if (EVP_CipherUpdate(context.get(), output.data() + written, &length, input.data() + from,
                             static_cast<int>(count)) != 1) {
            throw std::runtime_error("AES: the cipher failed");
        }
        // Advances by what the cipher reported, not by count: decryption holds back the last block
        // until the final call, because it may carry the padding.
        written += static_cast<std::size_t>(length);
    }
    int length = 0;
    // Encryption writes its padded last block here; decryption checks and strips the padding.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &length) != 1) {
        throw std::runtime_error(encrypt ? "AES: the cipher failed"
                                         : "AES: padding is invalid and cannot be removed");
    }
    written += static_cast<std::size_t>(length);
    output.resize(written);
    return output;
}

// Bytes of the ASCII encoding: one byte per character, '?' for each character outside ASCII.
Bytes AsciiBytes(std::string_view text) {
    Bytes bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            bytes.push_back(lead);
            ++i;
            continue;
        }
        // A UTF-8 sequence gives a single '?', so "aé" (three bytes) yields a two-byte mask. A
        // stray or cut-off sequence also gives one '?' for the bytes taken, and taken starts at 1
        // so the loop always moves on.
        std::size_t length = 1;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
        }
        std::size_t taken = 1;
        while (taken < length && i + taken < text.size() &&
               (static_cast<unsigned char>(text[i + taken]) & 0xC0) == 0x80) {
            ++taken;
        }
        bytes.push_back('?');
        i += taken;
    }
    return bytes;
}

}  // namespace

bool AESEncryption::LoadData(std::string_view key, std::string_view unique) {
    // Cleared first, so a load that fails or throws leaves no key from an earlier call.
    encryption.reset();
    if (key.empty()) return false;
    // Decoded before the mask is checked, so malformed base64 throws even when the mask is empty.
    Bytes bytes = FromStringBase64(key);
    if (bytes.empty() || unique.empty()) return false;
    bytes = XorKeyBytes(std::move(bytes), unique);
    encryption = GetRijndaelKey(bytes);
    return encryption.has_value();
}

Bytes AESEncryption::XorKeyBytes(Bytes key, std::string_view unique) {
    const Bytes mask = AsciiBytes(unique);
    if (mask.empty()) throw std::invalid_argument("XorKeyBytes: the mask text is empty");
    // XOR is its own inverse, so this one loop both masks and unmasks. With a 3-byte mask, key
    // byte 4 meets mask byte 1.
    for (std::size_t j = 0; j < key.size(); ++j)
        key[j] ^= mask[j % mask.size()];
    return key;
}

std::optional<AESEncryption::Transform> AESEncryption::GetRijndaelKey(const Bytes& keyBytes) {
    const std::string_view text(reinterpret_cast<const char*>(keyBytes.data()), keyBytes.size());
    // '|' is outside the base64 alphabet, so the first one must end the key half.
    const std::size_t separator = text.find('|');
    if (separator == std::string_view::npos) return std::nullopt;
    // Parts after a second separator are not part of the key material.
    const std::string_view rest = text.substr(separator + 1);
    Transform transform;
    try {
        transform.key = FromStringBase64(text.substr(0, separator));
        // Without a second separator find returns npos, and substr then runs to the end.
        transform.iv = FromStringBase64(rest.substr(0, rest.find('|')));
    } catch (const FormatException&) {
        // Unmasking with the wrong text gives arbitrary bytes, so bad base64 at this level means
        // "no key" and not an exception.
        return std::nullopt;
    }
    // These are the sizes CipherFor accepts; keep the two in step, or a loaded key could throw on
    // first use.
    const std::size_t keySize = transform.key.size();
    if ((keySize != 16 && keySize != 24 && keySize != 32) || transform.iv.size() != kBlockSize) {
        return std::nullopt;
    }
    return transform;
}

Bytes AESEncryption::Encrypt(const Bytes& plainTextBytes, const Transform& symmetricKey) {
    return RunCipher(plainTextBytes, symmetricKey, true);
}

Bytes AESEncryption::Decrypt(const Bytes& encryptedData, const Transform* symmetricKey) {
    if (symmetricKey == nullptr) return encryptedData;
    // Padded output is at least one block long, so empty data cannot have come from Encrypt.
    if (encryptedData.empty() || encryptedData.size() % kBlockSize != 0) {
        throw std::runtime_error("AES: the encrypted data is not a whole number of blocks");
    }
    return RunCipher(encryptedData, *symmetricKey, false);
}

void AESEncryption::EncryptStream(Bytes& stream, const Transform* encryption) {
    if (encryption == nullptr) return;
    // The stream is replaced only once Encrypt has returned; if it throws, the caller's bytes are
    // untouched.
    stream = Encrypt(stream, *encryption);
}

std::string AESEncryption::GenerateKeyMaterial(std::string_view unique) {
    if (AsciiBytes(unique).empty()) {
        throw std::invalid_argument("GenerateKeyMaterial: the mask text is empty");
    }
    Bytes key(kGeneratedKeySize);
    Bytes iv(kBlockSize);
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1 ||
        RAND_bytes(iv.data(), static_cast<int>(iv.size())) != 1) {
        throw std::runtime_error("GenerateKeyMaterial: no random bytes available");
    }
    // Each 16-byte half encodes to 24 characters, so the joined text is 49 bytes and the result 68
    // characters.
    const std::string joined = ToStringBase64(key) + "|" + ToStringBase64(iv);
    return ToStringBase64(XorKeyBytes(Bytes(joined.begin(), joined.end()), unique));
}

}  // namespace Quillmere
