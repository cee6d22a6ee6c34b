#pragma once
// The save store: an in-memory dictionary of texts, written to the engine's preferences as one
// entry (XML, gzip, AES, base64) in a ring of slots, with a pointer entry naming the slot that
// holds the newest data.
//
// Slot 0 lives under `preferenceKey`, slot n under `preferenceKey` + "_" + n, the pointer under
// `preferenceKey` + "_LastSlot" (absent: 0). A save with backup writes the slot after the current
// one and moves the pointer only once that slot is durably committed, so the pointer never names a
// slot without complete data and the previous save stays readable. With `backupSlots` = 0, and
// for every save without backup, slot 0 is written in place: the commit is atomic, but there is no
// older copy to fall back to.

#include <optional>
#include <string>
#include <string_view>

#include "src/persistence/AESEncryption.h"
#include "src/persistence/BaseSaveController.h"
#include "src/persistence/SerializableDictionary.h"

namespace Quillmere {

class Settings;

class SecureStorage : public BaseSaveController {
public:
    using Dictionary = SerializableDictionary<std::string, std::string>;

    static constexpr std::string_view LOG_CATEGORY = "Save";
    static constexpr std::string_view SLOT_KEY = "_LastSlot";

    // Key material: `key1` is the app key (base64), `key2` the mask applied to it.
    std::string key1;
    std::string key2 = "QuillArena";
    bool compressed = true;
    bool encrypted = true;
    bool saveOnQuit = true;
    int backupSlots = 1;
    std::optional<AESEncryption> keystore;
    std::string preferenceKey = "_secured_";
    bool hasChanged = false;
    std::optional<Dictionary> data;

    // The "storage" section of the settings; secrets the file leaves out keep the defaults above.
    static SecureStorage FromSettings(const Settings& settings);

    bool IsInitialized() const { return data.has_value(); }
    // The preferences key of the slot the pointer names.
    std::string PreferenceKey() const;

    // Discards unsaved values, loads the key and reads the current slot. Throws std::runtime_error
    // when encryption is on without key material, and FormatException when `key1` is not base64.
    void Initialize() override;
    // Reads the current slot; a slot that cannot be read gives an empty dictionary.
    void Load();
    // False when nothing changed since the last attempt, or when the data could not be built or
    // durably written; a failed write keeps the changes for the next save.
    bool Save(bool useBackup) override;
    // Deletes the current slot's entry and empties the dictionary; other slots and the pointer
    // stay.
    void ClearSave();
    void ResetToFirstSlot();
    // The last save, if configured, then the data is dropped and the store is uninitialised.
    void OnShutdown();

    int GetInt(std::string_view key, int defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    bool HasKey(std::string_view key) override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;

private:
    bool AreKeysSet() const;
    int CurrentSlot() const;
    int NextSlot() const;
    std::string SlotKey(int slot) const;
    std::string PointerKey() const;
    // The loaded key when encryption is on; null means "no key".
    const AESEncryption* Encryption() const;
    // The dictionary of an initialised store; using a store before Initialize is a programmer
    // error (std::logic_error).
    Dictionary& Data();
    void WriteSlot(int slot, const std::string& text);
};

}  // namespace Quillmere
