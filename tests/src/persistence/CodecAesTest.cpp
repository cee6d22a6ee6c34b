/*
 * Checks how AES key material is loaded and how bytes are encrypted and decrypted with it.
 * Material is the base64 of key and iv joined by a bar, XORed with a repeating mask and encoded as
 * base64 again; LoadData undoes these steps and fills the optional transform that Encrypt and
 * Decrypt then take. The tests build material by hand as well as with the generator, so both
 * directions are not checked only against each other. Bad outer text throws, while material that
 * decodes to no usable key returns false.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "src/persistence/AESEncryption.h"
#include "src/persistence/Base64.h"
#include "src/util/FormatException.h"

namespace Quillmere {
namespace {

constexpr const char* kMask = "Quillmere7";

Bytes AsBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Bytes that count up from the first value make a swapped, shifted or shortened key or iv show up
// in a comparison; 16 bytes from 100 run to 115.
Bytes Sequence(std::size_t count, std::uint8_t first) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(first + i);
    return bytes;
}

// Builds key material the way the app-key tool documents it, independently of the code under test.
std::string MaskedMaterial(std::string_view joined, std::string_view mask) {
    Bytes bytes = AsBytes(joined);
    // The mask must not be empty, since its size is the divisor. The empty mask case therefore
    // builds its material with kMask and hands the empty text only to LoadData.
    for (std::size_t j = 0; j < bytes.size(); ++j)
        bytes[j] ^= mask[j % mask.size()];
    return ToStringBase64(bytes);
}

// The bar is not in the base64 alphabet, so it can only be the separator.
std::string Joined(const Bytes& key, const Bytes& iv) {
    return ToStringBase64(key) + "|" + ToStringBase64(iv);
}

TEST(CodecAesTest, GeneratedKeyMaterialLoadsWithItsMask) {
    const std::string material = AESEncryption::GenerateKeyMaterial(kMask);
    AESEncryption aes;
    ASSERT_TRUE(aes.LoadData(material, kMask));
    ASSERT_TRUE(aes.encryption.has_value());
    // The generator makes 16-byte keys, although loading also takes 24 and 32 bytes.
    EXPECT_EQ(aes.encryption->key.size(), 16u);
    EXPECT_EQ(aes.encryption->iv.size(), 16u);

    const Bytes plain = AsBytes("<save/>");
    EXPECT_EQ(
        AESEncryption::Decrypt(AESEncryption::Encrypt(plain, *aes.encryption), &*aes.encryption),
        plain);

    AESEncryption other;
    ASSERT_TRUE(other.LoadData(AESEncryption::GenerateKeyMaterial(kMask), kMask));
    // Two runs with the same mask must differ in both key and iv, so neither may be fixed or
    // derived from the mask.
    EXPECT_NE(other.encryption->key, aes.encryption->key);
    EXPECT_NE(other.encryption->iv, aes.encryption->iv);
}

TEST(CodecAesTest, LoadsHandBuiltMaterialOfEveryKeySize) {
    for (std::size_t keySize : {16u, 24u, 32u}) {
        SCOPED_TRACE(keySize);
        const Bytes key = Sequence(keySize, 1);
        const Bytes iv = Sequence(16, 100);
        AESEncryption aes;
        ASSERT_TRUE(aes.LoadData(MaskedMaterial(Joined(key, iv), kMask), kMask));
        EXPECT_EQ(aes.encryption->key, key);
        EXPECT_EQ(aes.encryption->iv, iv);
    }
}

TEST(CodecAesTest, MaterialThatYieldsNoKeyLoadsNothing) {
    const Bytes key = Sequence(16, 1);
    const Bytes iv = Sequence(16, 100);
    const std::string ivText = ToStringBase64(iv);
    // The wrong mask differs only in its tenth character, which also covers the twentieth
    // character of the joined text. There P (0x50) XOR '7' XOR '8' gives 0x5F, an underscore,
    // which is not base64, so no key results.
    const struct {
        const char* name;
        std::string key1;
        std::string unique;
    } cases[] = {
        {"empty key", "", kMask},
        {"empty mask", MaskedMaterial(Joined(key, iv), kMask), ""},
        {"wrong mask", MaskedMaterial(Joined(key, iv), kMask), "Quillmere8"},
        {"no separator", MaskedMaterial(ToStringBase64(key) + ToStringBase64(iv), kMask), kMask},
        {"key part not base64", MaskedMaterial("!!!!|" + ivText, kMask), kMask},
        {"iv part not base64", MaskedMaterial(ToStringBase64(key) + "|AB", kMask), kMask},
        {"empty key part", MaskedMaterial("|" + ivText, kMask), kMask},
        {"empty iv part", MaskedMaterial(ToStringBase64(key) + "|", kMask), kMask},
        {"15-byte key", MaskedMaterial(Joined(Sequence(15, 1), iv), kMask), kMask},
        {"20-byte key", MaskedMaterial(Joined(Sequence(20, 1), iv), kMask), kMask},
        {"33-byte key", MaskedMaterial(Joined(Sequence(33, 1), iv), kMask), kMask},
        {"8-byte iv", MaskedMaterial(Joined(key, Sequence(8, 1)), kMask), kMask},
        {"32-byte iv", MaskedMaterial(Joined(key, Sequence(32, 1)), kMask), kMask},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AESEncryption aes;
        // A good load comes first, so that the failed one must also clear the transform already
        // held instead of leaving the old key in use.
        ASSERT_TRUE(aes.LoadData(MaskedMaterial(Joined(key, iv), kMask), kMask));
        EXPECT_FALSE(aes.LoadData(c.key1, c.unique));
        EXPECT_FALSE(aes.encryption.has_value());
    }
}

TEST(CodecAesTest, KeyTextThatIsNotBase64Throws) {
    // QUJD is valid base64; the others break it by a missing pad character, a trailing line break
    // that is not skipped, and padding in the middle.
    for (const char* key1 : {"not base64!", "QUJ", "QUJD\n", "QU=D"}) {
        SCOPED_TRACE(key1);
        AESEncryption aes;
        EXPECT_THROW(aes.LoadData(key1, kMask), FormatException);
        EXPECT_FALSE(aes.encryption.has_value());
    }
}

TEST(CodecAesTest, MaskCyclesOverTheAsciiFormOfTheText) {
    // The two UTF-8 bytes of the accented letter become one question mark, so the mask is three
    // bytes long and the fourth data byte meets 'a' again. XOR with zero bytes shows the mask
    // itself.
    const Bytes masked = AESEncryption::XorKeyBytes(Bytes{0x00, 0x00, 0x00, 0xFF}, "ab\xC3\xA9");
    EXPECT_EQ(masked, (Bytes{'a', 'b', '?', 0xFF ^ 'a'}));
    EXPECT_THROW(AESEncryption::XorKeyBytes(Bytes{1}, ""), std::invalid_argument);
}

TEST(CodecAesTest, DecryptRejectsWrongKeysAndDamagedData) {
    const AESEncryption::Transform right{Sequence(16, 1), Sequence(16, 100)};
    const AESEncryption::Transform wrong{Sequence(16, 2), Sequence(16, 100)};
    const Bytes cipher = AESEncryption::Encrypt(AsBytes("<SerializableDictionary/>"), right);
    // A wrong key is noticed through the padding of the last block. The inputs are fixed, so the
    // outcome repeats; other bytes could by chance end in valid padding and not throw.
    EXPECT_THROW(AESEncryption::Decrypt(cipher, &wrong), std::runtime_error);

    // The 25 bytes of text pad to two blocks, and changing the second one garbles the padding it
    // decrypts to.
    Bytes lastBlockDamaged = cipher;
    lastBlockDamaged.back() ^= 0x5a;
    EXPECT_THROW(AESEncryption::Decrypt(lastBlockDamaged, &right), std::runtime_error);
    EXPECT_THROW(AESEncryption::Decrypt(Bytes(cipher.begin(), cipher.end() - 1), &right),
                 std::runtime_error);
    // Even empty text encrypts to one block of padding, so empty data is never valid cipher text.
    EXPECT_THROW(AESEncryption::Decrypt({}, &right), std::runtime_error);
}

TEST(CodecAesTest, TransformOfTheWrongSizeIsRejected) {
    // A transform can be filled without LoadData, so Encrypt has to check the sizes itself.
    const AESEncryption::Transform shortKey{Sequence(15, 1), Sequence(16, 1)};
    const AESEncryption::Transform shortIv{Sequence(16, 1), Sequence(8, 1)};
    EXPECT_THROW(AESEncryption::Encrypt(AsBytes("x"), shortKey), std::invalid_argument);
    EXPECT_THROW(AESEncryption::Encrypt(AsBytes("x"), shortIv), std::invalid_argument);
}

TEST(CodecAesTest, NoTransformLeavesBytesAlone) {
    const Bytes data = AsBytes("<plain/>");
    // A null transform means encryption is off, and the bytes pass through in both directions.
    EXPECT_EQ(AESEncryption::Decrypt(data, nullptr), data);
    Bytes stream = data;
    AESEncryption::EncryptStream(stream, nullptr);
    EXPECT_EQ(stream, data);

    const AESEncryption::Transform transform{Sequence(16, 1), Sequence(16, 100)};
    AESEncryption::EncryptStream(stream, &transform);
    EXPECT_EQ(stream, AESEncryption::Encrypt(data, transform));
}

}  // namespace
}  // namespace Quillmere
