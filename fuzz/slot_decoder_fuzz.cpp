// Feeds arbitrary bytes to the save store's readers, through the store's own decoding with its
// key loaded from key material the way the app loads it:
//   - as a stored slot text (base64, then AES, then gzip or not, then the dictionary's XML);
//   - as the bytes under the encryption: the fuzzer's bytes are encrypted with the store's key
//     first, so that they reach the gzip and XML layers instead of failing the AES padding;
//   - as the dictionary's XML alone.
// The store's size bound is small here (kBound), so that inputs of a few kilobytes can inflate
// past it. Nothing may crash, hang or read out of bounds; every failure must end as "nothing
// read" (or, for the bare XML reader, its documented XmlReadError). A dictionary that is read
// must write the same XML through its text writer as through a document, and write back to a
// slot text that reads to the same entries.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "src/persistence/AESEncryption.h"
#include "src/persistence/Base64.h"
#include "src/persistence/SecureStorage.h"
#include "src/persistence/SerializationUtility.h"
#include "src/persistence/XmlDocument.h"
#include "src/persistence/XmlNode.h"
#include "src/persistence/XmlUtility.h"

namespace {

using Quillmere::Bytes;
using Quillmere::SecureStorage;

constexpr std::size_t kBound = 256 * 1024;
constexpr const char* kMask = "FuzzMask42";

// Key material for a fixed key and IV, so that a corpus decodes the same way in every run.
std::string KeyMaterial() {
    Bytes key(16), iv(16);
    for (std::size_t i = 0; i < 16; ++i) {
        key[i] = static_cast<std::uint8_t>(i * 7 + 1);
        iv[i] = static_cast<std::uint8_t>(i * 13 + 5);
    }
    const std::string joined = Quillmere::ToStringBase64(key) + "|" + Quillmere::ToStringBase64(iv);
    return Quillmere::ToStringBase64(
        Quillmere::AESEncryption::XorKeyBytes(Bytes(joined.begin(), joined.end()), kMask));
}

SecureStorage& Store() {
    static SecureStorage store = [] {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        const std::filesystem::path dir = base / ("slot_fuzz_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(engine::Application::persistentDataPath(), ignored);
        });
        SecureStorage s;
        s.key1 = KeyMaterial();
        s.key2 = kMask;
        s.maxUncompressedBytes = kBound;
        s.InitializeReadOnly();
        if (!s.keystore || !s.keystore->encryption) std::abort();
        return s;
    }();
    return store;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void Decode(std::string_view slotText) {
    SecureStorage& store = Store();
    std::string reason;
    const std::optional<SecureStorage::Dictionary> read = store.Decode(slotText, reason);
    if (!read) {
        if (reason.empty()) Fail("a slot text that does not read gave no reason");
        return;
    }
    Bytes xml;
    try {
        Quillmere::XmlUtility::ObjectToXMLStream(*read, xml);
    } catch (const std::invalid_argument&) {
        return;  // a NUL from a character reference: the writer refuses it
    }
    // The dictionary's own text writer and the document writer must give the same bytes.
    Quillmere::XmlDocument document;
    Quillmere::XmlNode root = document.node().AppendElement(SecureStorage::Dictionary::TypeName());
    read->WriteXml(root);
    Bytes fromDocument;
    Quillmere::XmlUtility::WriteDocument(document, fromDocument);
    if (fromDocument != xml) Fail("the text writer and the document writer differ");
    // Text read from XML written without the indentation can take more room in the store's own
    // form; such a dictionary is not one the store wrote, and its bound holds for what it reads.
    if (xml.size() > store.maxUncompressedBytes) return;
    const std::string again = Quillmere::SerializationUtility::SerializeToBase64(
        *read, store.compressed, &*store.keystore, store.maxUncompressedBytes);
    const std::optional<SecureStorage::Dictionary> back = store.Decode(again, reason);
    if (!back || back->size() != read->size()) Fail("a dictionary does not survive a save");
    auto entry = back->begin();
    for (const auto& [key, value] : *read) {
        if (entry->first != key || entry->second != value) Fail("an entry changed on the way");
        ++entry;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetWriteToStderr(false);
        return true;
    }();
    (void)quiet;
    SecureStorage& store = Store();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Bytes bytes(data, data + size);
    const std::string underEncryption = Quillmere::ToStringBase64(
        Quillmere::AESEncryption::Encrypt(bytes, *store.keystore->encryption));
    for (const bool compressed : {true, false}) {
        store.compressed = compressed;
        Decode(text);
        Decode(underEncryption);
    }
    // The XML reader reports malformed input (and document type declarations) as XmlReadError.
    std::optional<SecureStorage::Dictionary> result;
    try {
        (void)Quillmere::XmlUtility::DeserializeXML(result, bytes);
    } catch (const Quillmere::XmlReadError&) {
    }
    return 0;
}
