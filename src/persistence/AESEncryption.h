#pragma once
// The app's save key and the AES-CBC (PKCS7) cipher of the save bytes. The key material stored
// with an app is base64 of "base64(key)|base64(iv)" XOR-masked with the app's mask text.

#include <optional>
#include <string>
#include <string_view>

#include "src/persistence/Bytes.h"

namespace Quillmere {

class AESEncryption {
public:
    // Key of 16, 24 or 32 bytes (AES-128/192/256), IV of 16 bytes.
    struct Transform {
        Bytes key;
        Bytes iv;
    };

    std::optional<Transform> encryption;

    // False (and no key) for an empty key, an empty mask, or material that yields no valid key
    // and IV. Text that is not base64 throws FormatException.
    bool LoadData(std::string_view key, std::string_view unique);

    // Byte j is XORed with byte (j mod m) of the ASCII form of `unique` (m its length; a
    // character outside ASCII counts as '?'). An empty `unique` throws std::invalid_argument.
    static Bytes XorKeyBytes(Bytes key, std::string_view unique);
    static std::optional<Transform> GetRijndaelKey(const Bytes& keyBytes);

    // A transform with a key or IV of the wrong size throws std::invalid_argument.
    static Bytes Encrypt(const Bytes& plainTextBytes, const Transform& symmetricKey);
    // Null: the bytes unchanged. Data that is not whole blocks, or whose padding does not check
    // out (wrong key, damage), throws std::runtime_error.
    static Bytes Decrypt(const Bytes& encryptedData, const Transform* symmetricKey);
    static void EncryptStream(Bytes& stream, const Transform* encryption);

    // New key material for an app: a random AES-128 key and IV, in the masked form LoadData
    // accepts with the same `unique`.
    static std::string GenerateKeyMaterial(std::string_view unique);
};

}  // namespace Quillmere
