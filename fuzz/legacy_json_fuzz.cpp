// Feeds arbitrary bytes to the reader of the old JSON save format, the way the conversion at boot
// reads it: the object of member texts, then each text as an envelope on its own; and to the
// reader of the object-of-envelopes form. Nothing may crash or throw; every envelope that comes
// out must survive the JSON writer and, as the conversion then stores it, the XML of the current
// save (a text holding a NUL is the one thing the XML refuses, and says so; line breaks come back
// as new lines).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "src/persistence/JSONStorage.h"
#include "src/persistence/RecordJson.h"
#include "src/persistence/SaveDataWrapper.h"
#include "src/persistence/SerializationUtility.h"

namespace {

using Quillmere::SaveDataWrapper;

[[noreturn]] void Fail(const char* what, const std::string& key) {
    std::fprintf(stderr, "%s (member '%s')\n", what, key.c_str());
    std::abort();
}

bool Same(const SaveDataWrapper& a, const SaveDataWrapper& b) {
    return a.data == b.data && a.version == b.version;
}

// The XML form writes every line break as a new line ("\r\n" and "\r" included), as the
// standard serialiser does; that is the one change a text may see on its way through it.
std::optional<std::string> WithNewLines(const std::optional<std::string>& text) {
    if (!text) return text;
    std::string out;
    for (std::size_t i = 0; i < text->size(); ++i) {
        if ((*text)[i] != '\r') {
            out += (*text)[i];
            continue;
        }
        out += '\n';
        if (i + 1 < text->size() && (*text)[i + 1] == '\n') ++i;
    }
    return out;
}

void CheckEnvelope(const std::string& key, const SaveDataWrapper& envelope) {
    const std::string json = Quillmere::RecordToOrderedJson(envelope);
    const SaveDataWrapper fromJson = Quillmere::RecordFromJson<SaveDataWrapper>(json);
    if (!Same(fromJson, envelope)) Fail("the envelope changed through the JSON writer", key);

    using Quillmere::SerializationUtility;
    const std::string stored = SerializationUtility::SerializeToBase64(envelope, false, nullptr);
    if (stored.empty()) {
        if (!envelope.data || envelope.data->find('\0') == std::string::npos)
            Fail("the XML writer refused an envelope without a NUL", key);
        return;
    }
    const std::optional<SaveDataWrapper> back =
        SerializationUtility::DeserializeFromBase64<SaveDataWrapper>(stored, std::nullopt, false,
                                                                     nullptr);
    SaveDataWrapper expected;
    expected.data = WithNewLines(envelope.data);
    expected.version = envelope.version;
    if (!back || !Same(*back, expected)) Fail("the stored envelope does not read back", key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetWriteToStderr(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    using Quillmere::JSONStorage;
    if (const auto members = JSONStorage::DeserializeStringDictionary(text)) {
        for (const auto& [key, envelope] : JSONStorage::ConvertToWrapperDictionary(*members))
            CheckEnvelope(key, envelope);
    }
    if (const auto envelopes = JSONStorage::DeserializeWrapperDictionary(text)) {
        for (const auto& [key, envelope] : *envelopes)
            CheckEnvelope(key, envelope);
    }
    return 0;
}
