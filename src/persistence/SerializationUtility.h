#pragma once
// Objects to stored bytes and back: XML form, then gzip (when asked), then AES (when a key is
// loaded); base64 on top for text. Writing never throws: a failure is logged on "Serialization"
// and gives no bytes. Reading never throws either (except for a file that cannot be opened): data
// that does not decode gives the caller's default.

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "src/util/DevLog.h"
#include "src/persistence/AESEncryption.h"
#include "src/persistence/Base64.h"
#include "src/persistence/Bytes.h"
#include "src/persistence/XmlUtility.h"
#include "src/persistence/ZipUtility.h"

namespace Quillmere {

struct SerializationUtility {
    static constexpr std::string_view kLogCategory = "Serialization";

    template <typename T>
    static Bytes SerializeToByteArray(const T& obj, bool compress,
                                      const AESEncryption* encryption) {
        try {
            Bytes stream;
            XmlUtility::ObjectToXMLStream(obj, stream);
            ZipUtility::HandleCompression(compress, stream);
            AESEncryption::EncryptStream(stream, KeyOf(encryption));
            return stream;
        } catch (const std::exception& e) {
            LogFailure(e.what(), std::current_exception());
        } catch (...) {
            LogFailure("unknown error", std::current_exception());
        }
        return {};
    }

    template <typename T>
    static std::string SerializeToBase64(const T& obj, bool compress,
                                         const AESEncryption* encryption) {
        return ToStringBase64(SerializeToByteArray(obj, compress, encryption));
    }

    // Replaces any file of that name; an empty file when serialisation failed. A file that cannot
    // be written throws std::filesystem::filesystem_error.
    template <typename T>
    static void SerializeToFile(const T& obj, const std::filesystem::path& file, bool compress,
                                const AESEncryption* encryption) {
        WriteFile(file, SerializeToByteArray(obj, compress, encryption));
    }

    template <typename T>
    static std::optional<T> DeserializeFromBase64(std::string_view data,
                                                  std::optional<T> defaultValue, bool compressed,
                                                  const AESEncryption* encryption) {
        if (data.empty()) return defaultValue;
        try {
            return DeserializeFromByteArray<T>(FromStringBase64(data), defaultValue, compressed,
                                               encryption);
        } catch (...) {
            return defaultValue;
        }
    }

    template <typename T>
    static std::optional<T> DeserializeFromByteArray(const Bytes& data,
                                                     std::optional<T> defaultValue, bool compressed,
                                                     const AESEncryption* encryption) {
        try {
            const Bytes decrypted = AESEncryption::Decrypt(data, KeyOf(encryption));
            Bytes plain;
            ZipUtility::HandleDecompression(compressed, decrypted, plain);
            std::optional<T> result = defaultValue;
            XmlUtility::DeserializeXML(result, plain);
            return result;
        } catch (...) {
            return defaultValue;
        }
    }

    // A file that does not exist or cannot be read throws std::filesystem::filesystem_error.
    template <typename T>
    static std::optional<T> DeserializeFromFile(const std::filesystem::path& file, bool compressed,
                                                const AESEncryption* encryption) {
        return DeserializeFromByteArray<T>(ReadFile(file), std::nullopt, compressed, encryption);
    }

private:
    static const AESEncryption::Transform* KeyOf(const AESEncryption* encryption) {
        return encryption && encryption->encryption ? &*encryption->encryption : nullptr;
    }

    static void LogFailure(std::string_view message, std::exception_ptr exception);
    static void WriteFile(const std::filesystem::path& file, const Bytes& bytes);
    static Bytes ReadFile(const std::filesystem::path& file);
};

}  // namespace Quillmere
