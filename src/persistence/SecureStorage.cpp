#include "src/persistence/SecureStorage.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <system_error>

#include "engine/prefs/PlayerPrefs.h"
#include "src/core/Settings.h"
#include "src/util/DevLog.h"

namespace Quillmere {
namespace {

constexpr const char* kKeyRequired =
    "Game Specific encryption key required, for each project open the Core asset and hit the "
    "AppKey button, save the generated key, then never touch it again!";

// How many older slots a load tries when the current one cannot be read. Every slot is a whole
// copy of the save, so real rings are far smaller; the bound keeps an absurd setting from
// turning one damaged slot into a walk over billions of keys.
constexpr std::int64_t kMaxOlderSlotsTried = 1024;

bool IsWhiteSpace(char c) {
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Empty text counts as blank, which both the key check and Save rely on.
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
        // from_chars accepts a minus but no plus, so the plus is removed by hand; without this
        // test "+-5" would then be read as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Requiring the whole text to be consumed rejects "12abc", and the error code rejects values
    // such as 3000000000 that do not fit an int.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::string Quoted(const std::string& key) {
    return "'" + key + "'";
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
    storage.maxUncompressedBytes =
        static_cast<std::size_t>(std::max(settings.GetInt("storage", "maxSizeMegabytes"), 1)) << 20;
    storage.preferenceKey = settings.GetString("storage", "preferenceKey");
    return storage;
}

std::string SecureStorage::PreferenceKey() const {
    return SlotKey(CurrentSlot());
}

void SecureStorage::Initialize() {
    Open(false);
}

void SecureStorage::InitializeReadOnly() {
    Open(true);
}

void SecureStorage::Open(bool readOnly) {
    data.reset();
    readOnly_ = readOnly;
    readOnlyReason_ = "the storage was opened read-only";
    keystore.reset();
    if (encrypted) {
        keystore.emplace();
        if (!AreKeysSet()) throw std::runtime_error(kKeyRequired);
        if (!keystore->LoadData(key1, key2)) {
            DevLog::LogError(LOG_CATEGORY,
                             "Could not load data: the storage key material (storage.key1 with "
                             "storage.key2) gives no AES key and IV; the save cannot be read, and "
                             "nothing is saved until the key material is restored");
        }
    }
    Load();
}

std::optional<SecureStorage::Dictionary> SecureStorage::Decode(std::string_view slotText,
                                                               std::string& reason) const {
    if (slotText.empty()) {
        reason = "the slot is empty";
        return std::nullopt;
    }
    return SerializationUtility::TryDeserializeFromBase64<Dictionary>(
        slotText, compressed, Encryption(), maxUncompressedBytes, reason);
}

void SecureStorage::Load() {
    data.reset();
    loadedSlot_.reset();
    protectedSlot_.reset();
    keptAside_.clear();
    lastLoad_ = LoadResult::Nothing;

    const int current = CurrentSlot();
    const std::string currentText = engine::PlayerPrefs::GetString(SlotKey(current), "");
    if (currentText.empty()) {
        data.emplace();
        return;
    }
    std::string reason;
    data = Decode(currentText, reason);
    if (data) {
        loadedSlot_ = current;
        lastLoad_ = LoadResult::Current;
        return;
    }

    DevLog::LogError(LOG_CATEGORY, "DeserializeData error: the save slot " +
                                       std::to_string(current) + " (" + Quoted(SlotKey(current)) +
                                       ") cannot be read: " + reason);
    KeepAside(current, currentText);

    // Older slots, newest first: the ring was written forwards from the current slot's
    // predecessors.
    const std::int64_t count = SlotCount();
    const std::int64_t tries = std::min(count - 1, kMaxOlderSlotsTried);
    for (std::int64_t back = 1; back <= tries; ++back) {
        const int slot = static_cast<int>(((current - back) % count + count) % count);
        const std::string text = engine::PlayerPrefs::GetString(SlotKey(slot), "");
        if (text.empty()) continue;
        data = Decode(text, reason);
        if (data) {
            loadedSlot_ = slot;
            protectedSlot_ = slot;
            lastLoad_ = LoadResult::Older;
            DevLog::LogError(LOG_CATEGORY, "Loaded the older save slot " + std::to_string(slot) +
                                               " (" + Quoted(SlotKey(slot)) +
                                               ") instead; the newer one is kept as it was");
            return;
        }
        DevLog::LogError(LOG_CATEGORY, "DeserializeData error: the save slot " +
                                           std::to_string(slot) + " (" + Quoted(SlotKey(slot)) +
                                           ") cannot be read either: " + reason);
        KeepAside(slot, text);
    }

    data.emplace();
    lastLoad_ = LoadResult::Unreadable;
    std::string kept;
    for (const std::string& key : keptAside_)
        kept += (kept.empty() ? "" : ", ") + Quoted(key);
    DevLog::LogError(
        LOG_CATEGORY,
        "No save slot can be read with the current storage settings (storage.encrypted, "
        "storage.compressed, the keys) or the slots are damaged; starting with an empty save. " +
            (readOnly_ ? std::string("Nothing was changed.")
                       : "The unreadable slots are kept under " + kept + "."));
}

void SecureStorage::KeepAside(int slot, const std::string& text) {
    if (readOnly_) return;
    const std::string base = SlotKey(slot) + std::string(UNREADABLE_SUFFIX);
    for (int n = 1;; ++n) {
        const std::string key = n == 1 ? base : base + "_" + std::to_string(n);
        if (!engine::PlayerPrefs::HasKey(key)) {
            engine::PlayerPrefs::SetString(key, text);
        } else if (engine::PlayerPrefs::GetString(key, "") != text) {
            continue;
        }
        // Kept (now or by an earlier load); the next commit of the preferences makes it durable,
        // and a save that writes over the slot commits both together.
        keptAside_.push_back(key);
        return;
    }
}

bool SecureStorage::Save(bool useBackup) {
    // Without data (dropped at shutdown) there is nothing to write, and writing an empty
    // dictionary would wipe the stored save.
    if (!hasChanged || !data) return false;
    if (readOnly_) {
        DevLog::LogError(LOG_CATEGORY,
                         "Save refused: " + readOnlyReason_ + "; nothing was written");
        return false;
    }
    if (MissingKey()) {
        DevLog::LogError(LOG_CATEGORY,
                         "Save refused: encryption is on but the key material gives no key; "
                         "nothing was written");
        return false;
    }
    hasChanged = false;

    const std::string text = SerializationUtility::SerializeToBase64(
        *data, compressed, Encryption(), maxUncompressedBytes);
    if (IsBlank(text)) {
        DevLog::LogError(LOG_CATEGORY, "Save skipped due to previous error");
        return false;
    }

    const int slot = TargetSlot(useBackup);
    try {
        WriteSlot(slot, text);
    } catch (const std::exception& e) {
        // The values are not safe yet: the next save must try again even without a new change.
        hasChanged = true;
        DevLog::LogException(LOG_CATEGORY, e);
        return false;
    }
    protectedSlot_.reset();
    return true;
}

void SecureStorage::WriteSlot(int slot, const std::string& text) {
    const std::string key = SlotKey(slot);
    const std::string pointer = PointerKey();
    const bool hadPointer = engine::PlayerPrefs::HasKey(pointer);
    const int previous = CurrentSlot();
    // One commit for both: the pointer moves exactly when the slot it names is durable.
    engine::PlayerPrefs::SetString(key, text);
    engine::PlayerPrefs::SetInt(pointer, slot);
    if (engine::PlayerPrefs::Save()) return;
    // The slot text may stay pending (the pointer does not name it); the pointer must keep
    // naming what is on disk.
    if (hadPointer) {
        engine::PlayerPrefs::SetInt(pointer, previous);
    } else {
        engine::PlayerPrefs::DeleteKey(pointer);
    }
    throw std::runtime_error("Could not commit the save data of slot " + std::to_string(slot) +
                             " ('" + key + "') to the preferences; the slot pointer stays at " +
                             std::to_string(previous));
}

void SecureStorage::ClearSave() {
    if (readOnly_) {
        DevLog::LogError(LOG_CATEGORY, "ClearSave refused: " + readOnlyReason_);
        return;
    }
    engine::PlayerPrefs::DeleteKey(PreferenceKey());
    protectedSlot_.reset();
    if (data) {
        data->Clear();
        hasChanged = false;
    }
}

void SecureStorage::ClearSaveAndStopWriting() {
    ClearSave();
    // Made durable now: nothing of this store is committed after this point.
    engine::PlayerPrefs::Save();
    readOnly_ = true;
    readOnlyReason_ = "the save was cleared for quitting";
}

void SecureStorage::ResetToFirstSlot() {
    if (readOnly_) {
        DevLog::LogError(LOG_CATEGORY, "ResetToFirstSlot refused: " + readOnlyReason_);
        return;
    }
    engine::PlayerPrefs::SetInt(PointerKey(), 0);
    engine::PlayerPrefs::Save();
    protectedSlot_.reset();
}

void SecureStorage::OnShutdown() {
    if (data && saveOnQuit && !readOnly_) Save(true);
    data.reset();
}

int SecureStorage::GetInt(std::string_view key, int defaultValue) {
    const std::string* value = Data().Get(key);
    if (!value) return defaultValue;
    // Numbers are stored as text, so a value that is not a valid int yields the default just like
    // a missing key.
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

int SecureStorage::SlotCount() const {
    // backupSlots + 1 without overflowing at the top of the range.
    return static_cast<int>(std::min<std::int64_t>(std::int64_t(std::max(backupSlots, 0)) + 1,
                                                   std::int64_t(INT32_MAX)));
}

int SecureStorage::CurrentSlot() const {
    return engine::PlayerPrefs::GetInt(PointerKey(), 0);
}

int SecureStorage::NextSlot() const {
    const std::int64_t count = SlotCount();
    return static_cast<int>(((std::int64_t(CurrentSlot()) + 1) % count + count) % count);
}

int SecureStorage::TargetSlot(bool useBackup) const {
    if (!useBackup) return 0;
    const int next = NextSlot();
    // After a fall-back with two slots, the next slot is the one that was read: the unreadable
    // current slot (kept aside by the load) is written instead.
    if (protectedSlot_ && next == *protectedSlot_) return CurrentSlot();
    return next;
}

// Slot 0 uses the plain key, so "Save" is followed by "Save_1". SaveSlots::FirstSlotKey parses
// this form and must change along with it.
std::string SecureStorage::SlotKey(int slot) const {
    if (slot == 0) return preferenceKey;
    return preferenceKey + "_" + std::to_string(slot);
}

std::string SecureStorage::PointerKey() const {
    return preferenceKey + std::string(SLOT_KEY);
}

const AESEncryption* SecureStorage::Encryption() const {
    return encrypted && keystore && keystore->encryption ? &*keystore : nullptr;
}

SecureStorage::Dictionary& SecureStorage::Data() {
    // Throwing is deliberate: an empty dictionary created here could be filled and then saved over
    // the stored one.
    if (!data) {
        throw std::logic_error(
            "SecureStorage: Initialize must run before values are read or written");
    }
    return *data;
}

}  // namespace Quillmere
