/*
 * Reads the settings file as JSON, adds a fresh mask and the key material made from it, and writes
 * the result back. SettingsFileSetsKey only looks, while WriteNewKeyMaterial replaces a key
 * without asking, so a caller that must keep an old key has to ask the first before calling the
 * second. The settings file is not replaced until the new text has passed the settings check.
 */
#include "app/KeyMaterialFile.h"

#include <openssl/rand.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>

#include "app/PrivateFile.h"
#include "src/core/Settings.h"
#include "src/persistence/AESEncryption.h"

namespace arena {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaskLength = 10;

// A random mask word of printable ASCII letters and digits.
std::optional<std::string> RandomMask(std::size_t length) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string out;
    while (out.size() < length) {
        unsigned char byte = 0;
        if (RAND_bytes(&byte, 1) != 1) return std::nullopt;
        if (byte >= 248) continue;  // 248 = 4 * 62: keeps the draw uniform
        // Bytes 0 to 247 hit each of the 62 characters four times: 65 gives index 3, 'D', and 247
        // gives 61, '9'.
        out += kAlphabet[byte % 62];
    }
    return out;
}

std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

bool SettingsFileSetsKey(const fs::path& file) {
    const std::optional<std::string> text = ReadText(file);
    if (!text) return false;
    // With exceptions off, text that is not JSON gives a discarded value, which is not an object,
    // so the answer is false. WriteNewKeyMaterial then refuses the same file rather than replacing
    // it.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (!document.is_object()) return false;
    const auto storage = document.find("storage");
    return storage != document.end() && storage->is_object() && storage->contains("key1");
}

bool WriteNewKeyMaterial(const fs::path& file, std::string& error) {
    nlohmann::json document = nlohmann::json::object();
    std::error_code ec;
    if (fs::exists(file, ec)) {
        const std::optional<std::string> text = ReadText(file);
        if (!text) {
            error = "cannot read " + file.string();
            return false;
        }
        try {
            document = nlohmann::json::parse(*text);
        } catch (const nlohmann::json::exception&) {
            document = nullptr;
        }
        if (!document.is_object() ||
            (document.contains("storage") && !document["storage"].is_object())) {
            // The settings check words what is wrong, with the line and column.
            error = file.string() + ": not a settings file";
            try {
                Quillmere::Settings::Parse(*text, file);
            } catch (const Quillmere::SettingsError& e) {
                error = e.what();
            }
            return false;
        }
    }

    const std::optional<std::string> mask = RandomMask(kMaskLength);
    if (!mask) {
        error = "the system's random source failed";
        return false;
    }
    // Both values come from the same mask and must be written together. Indexing adds the storage
    // object when the file has none.
    document["storage"]["key2"] = *mask;
    document["storage"]["key1"] = Quillmere::AESEncryption::GenerateKeyMaterial(*mask);
    // Other settings keep their values, but the keys come out sorted and the layout is redone.
    const std::string text = document.dump(2) + "\n";
    try {
        Quillmere::Settings::Parse(text, file);
    } catch (const Quillmere::SettingsError& e) {
        error = e.what();
        return false;
    }

    // A bare file name has no parent path, so there is no folder to make.
    if (!file.parent_path().empty()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            error = "cannot create the folder " + file.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    return WritePrivateFile(file, text, error);
}

}  // namespace arena
