#include "src/persistence/SecureStorage.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <stdexcept>
#include <system_error>

#include "engine/prefs/PlayerPrefs.h"
#include "src/util/DevLog.h"
#include "src/core/Settings.h"

namespace Quillmere {
namespace {

constexpr const char* kKeyRequired =
    "Game Specific encryption key required, for each project open the Core asset and hit the "
    "AppKey button, save the generated key, then never touch it again!";

bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsWhiteSpace);
}

// Decimal text with an optional sign and surrounding white space; anything else, or a value out
// of range, is not a number.
std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

SecureStorage SecureStorage::FromSettings(const Settings& settings) {
    SecureStorage storage;
    if (auto key = settings.GetSecret("storage", "key1")) storage.key1 = std::move(*key);
    if (auto mask = settings.GetSecret("storage", "key2")) storage.key2 = std::move(*mask);
    storage.compressed = settings.GetBool("storage", "compressed");
    storage.encrypted = settings.GetBool("storage", "encrypted");
    storage.saveOnQuit = settings.GetBool("storage", "saveOnQuit");
    storage.backupSlots = settings.GetInt("storage", "backupSlots");
    storage.preferenceKey = settings.GetString("storage", "preferenceKey");
    return storage;
}

std::string SecureStorage::PreferenceKey() const {
    return SlotKey(CurrentSlot());
}

void SecureStorage::Initialize() {
    data.reset();
    if (encrypted) {
        keystore.emplace();
        if (!AreKeysSet()) throw std::runtime_error(kKeyRequired);
        if (!keystore->LoadData(key1, key2))
            DevLog::LogWarning(LOG_CATEGORY, "Could not load data");
    }
    Load();
}

void SecureStorage::Load() {
    data.reset();
    const std::string text = engine::PlayerPrefs::GetString(PreferenceKey(), "");
    if (!text.empty()) {
        try {
            data = SerializationUtility::DeserializeFromBase64<Dictionary>(
                text, std::nullopt, compressed, Encryption());
        } catch (const std::exception& e) {
            DevLog::LogError(LOG_CATEGORY, std::string("DeserializeData error: ") + e.what());
        }
    }
    if (!data) data.emplace();
}

bool SecureStorage::Save(bool useBackup) {
    // Without data (dropped at shutdown) there is nothing to write, and writing an empty
    // dictionary would wipe the stored save.
    if (!hasChanged || !data) return false;
    hasChanged = false;

    const std::string text =
        SerializationUtility::SerializeToBase64(*data, compressed, Encryption());
    if (IsBlank(text)) {
        DevLog::LogError(LOG_CATEGORY, "Save skipped due to previous error");
        return false;
    }

    try {
        WriteSlot(useBackup ? NextSlot() : 0, text);
    } catch (const std::exception& e) {
        // The values are not safe yet: the next save must try again even without a new change.
        hasChanged = true;
        DevLog::LogException(LOG_CATEGORY, e);
        return false;
    }
    return true;
}

void SecureStorage::WriteSlot(int slot, const std::string& text) {
    const std::string key = SlotKey(slot);
    engine::PlayerPrefs::SetString(key, text);
    if (!engine::PlayerPrefs::Save()) {
        throw std::runtime_error("Could not commit the save data of slot " + std::to_string(slot) +
                                 " ('" + key + "') to the preferences; the slot pointer stays at " +
                                 std::to_string(CurrentSlot()));
    }
    engine::PlayerPrefs::SetInt(PointerKey(), slot);
    if (!engine::PlayerPrefs::Save()) {
        throw std::runtime_error("Could not commit the slot pointer '" + PointerKey() +
                                 "' to the preferences after writing slot " + std::to_string(slot));
    }
}

void SecureStorage::ClearSave() {
    engine::PlayerPrefs::DeleteKey(PreferenceKey());
    if (data) {
        data->Clear();
        hasChanged = false;
    }
}

void SecureStorage::ResetToFirstSlot() {
    engine::PlayerPrefs::SetInt(PointerKey(), 0);
    engine::PlayerPrefs::Save();
}

void SecureStorage::OnShutdown() {
    if (data && saveOnQuit) Save(true);
    data.reset();
}

int SecureStorage::GetInt(std::string_view key, int defaultValue) {
    const std::string* value = Data().Get(key);
    if (!value) return defaultValue;
    return ParseInt(*value).value_or(defaultValue);
}

std::string SecureStorage::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Data().Get(key);
    return value ? *value : std::string(defaultValue);
}

bool SecureStorage::HasKey(std::string_view key) {
    return Data().ContainsKey(key);
}

void SecureStorage::SetInt(std::string_view key, int value) {
    Data().Set(key, std::to_string(value));
    hasChanged = true;
}

void SecureStorage::SetString(std::string_view key, std::string_view value) {
    Data().Set(key, value);
    hasChanged = true;
}

bool SecureStorage::AreKeysSet() const {
    return !IsBlank(key1) && !IsBlank(key2);
}

int SecureStorage::CurrentSlot() const {
    return engine::PlayerPrefs::GetInt(PointerKey(), 0);
}

int SecureStorage::NextSlot() const {
    return (CurrentSlot() + 1) % (std::max(backupSlots, 0) + 1);
}

std::string SecureStorage::SlotKey(int slot) const {
    if (slot == 0) return preferenceKey;
    return preferenceKey + "_" + std::to_string(slot);
}

std::string SecureStorage::PointerKey() const {
    return preferenceKey + std::string(SLOT_KEY);
}

const AESEncryption* SecureStorage::Encryption() const {
    return encrypted && keystore ? &*keystore : nullptr;
}

SecureStorage::Dictionary& SecureStorage::Data() {
    if (!data) {
        throw std::logic_error(
            "SecureStorage: Initialize must run before values are read or written");
    }
    return *data;
}

}  // namespace Quillmere
