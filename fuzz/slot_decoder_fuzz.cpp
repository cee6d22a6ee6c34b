// Feeds arbitrary bytes to the save store's readers: as a stored slot text (base64, then the AES
// and gzip layers on and off) and as the dictionary's XML. None may crash, hang or read out of
// bounds; every failure must end as "nothing read" (or, for the bare XML reader, its documented
// XmlReadError).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Debug.h"
#include "src/persistence/AESEncryption.h"
#include "src/persistence/SerializableDictionary.h"
#include "src/persistence/SerializationUtility.h"
#include "src/persistence/XmlUtility.h"

namespace {

using Dictionary = Quillmere::SerializableDictionary<std::string, std::string>;

const Quillmere::AESEncryption& Key() {
    static const Quillmere::AESEncryption key = [] {
        Quillmere::AESEncryption k;
        k.LoadData(Quillmere::AESEncryption::GenerateKeyMaterial("QuillArena"), "QuillArena");
        return k;
    }();
    return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetWriteToStderr(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Quillmere::Bytes bytes(data, data + size);
    using Quillmere::SerializationUtility;
    for (bool compressed : {false, true}) {
        (void)SerializationUtility::DeserializeFromBase64<Dictionary>(text, std::nullopt, compressed, nullptr);
        (void)SerializationUtility::DeserializeFromBase64<Dictionary>(text, std::nullopt, compressed, &Key());
        (void)SerializationUtility::DeserializeFromByteArray<Dictionary>(bytes, std::nullopt, compressed, &Key());
    }
    // The XML reader reports malformed input (and document type declarations) as XmlReadError.
    std::optional<Dictionary> result;
    try {
        (void)Quillmere::XmlUtility::DeserializeXML(result, bytes);
    } catch (const Quillmere::XmlReadError&) {
    }
    return 0;
}
