#pragma once
// Objects to stored bytes and back: XML form, then gzip (when asked), then AES (when a key is
// loaded); base64 on top for text. Writing never throws: a failure is logged on "Serialization"
// and gives no bytes. Reading never throws either (except for a file that cannot be opened): data
// that does not decode gives the caller's default, or, from the Try readers, no value and the
// reason.
//
// Both ways bound the XML's size (`maxBytes`): a writer refuses to make data its reader would
// refuse, and a reader stops inflating at the bound instead of filling the memory.

#include <cstddef>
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

    static constexpr std::size_t kDefaultMaxBytes = ZipUtility::kDefaultMaxInflatedBytes;

    template <typename T>
    static Bytes SerializeToByteArray(const T& obj, bool compress, const AESEncryption* encryption,
                                      std::size_t maxBytes = kDefaultMaxBytes) {
        try {
            Bytes stream;
            XmlUtility::ObjectToXMLStream(obj, stream);
            if (stream.size() > maxBytes) ThrowTooLarge(stream.size(), maxBytes);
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
                                         const AESEncryption* encryption,
                                         std::size_t maxBytes = kDefaultMaxBytes) {
        return ToStringBase64(SerializeToByteArray(obj, compress, encryption, maxBytes));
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
                                                  const AESEncryption* encryption,
                                                  std::size_t maxBytes = kDefaultMaxBytes) {
        if (data.empty()) return defaultValue;
        std::string reason;
        std::optional<T> result =
            TryDeserializeFromBase64<T>(data, compressed, encryption, maxBytes, reason);
        if (result) return result;
        return defaultValue;
    }

    template <typename T>
    static std::optional<T> DeserializeFromByteArray(const Bytes& data,
                                                     std::optional<T> defaultValue, bool compressed,
                                                     const AESEncryption* encryption,
                                                     std::size_t maxBytes = kDefaultMaxBytes) {
        std::string reason;
        std::optional<T> result =
            TryDeserializeFromByteArray<T>(data, compressed, encryption, maxBytes, reason);
        if (result) return result;
        return defaultValue;
    }

    // The readers above without a default: no value, and `reason` says which step failed.
    template <typename T>
    static std::optional<T> TryDeserializeFromBase64(std::string_view data, bool compressed,
                                                     const AESEncryption* encryption,
                                                     std::size_t maxBytes, std::string& reason) {
        Bytes bytes;
        try {
            bytes = FromStringBase64(data);
        } catch (const std::exception& e) {
            reason = e.what();
            return std::nullopt;
        }
        return TryDeserializeFromByteArray<T>(bytes, compressed, encryption, maxBytes, reason);
    }

    template <typename T>
    static std::optional<T> TryDeserializeFromByteArray(const Bytes& data, bool compressed,
                                                        const AESEncryption* encryption,
                                                        std::size_t maxBytes, std::string& reason) {
        try {
            const Bytes decrypted = AESEncryption::Decrypt(data, KeyOf(encryption));
            Bytes plain;
            ZipUtility::HandleDecompression(compressed, decrypted, plain, maxBytes);
            if (plain.size() > maxBytes) ThrowTooLarge(plain.size(), maxBytes);
            std::optional<T> result;
            if (!XmlUtility::DeserializeXML(result, plain)) {
                reason = "the data holds no " + xml_detail::XmlTypeName<T>() + " element";
                return std::nullopt;
            }
            return result;
        } catch (const std::exception& e) {
            reason = e.what();
        } catch (...) {
            reason = "unknown error";
        }
        return std::nullopt;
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
    [[noreturn]] static void ThrowTooLarge(std::size_t size, std::size_t maxBytes);
    static void WriteFile(const std::filesystem::path& file, const Bytes& bytes);
    static Bytes ReadFile(const std::filesystem::path& file);
};

}  // namespace Quillmere
