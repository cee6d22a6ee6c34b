#pragma once
// The save store: an in-memory dictionary of texts, written to the engine's preferences as one
// entry (XML, gzip, AES, base64) in a ring of slots, with a pointer entry naming the slot that
// holds the newest data.
//
// Slot 0 lives under `preferenceKey`, slot n under `preferenceKey` + "_" + n, the pointer under
// `preferenceKey` + "_LastSlot" (absent: 0). A save with backup writes the slot after the current
// one and moves the pointer in the same durable commit, so the pointer never names a slot without
// complete data and the previous save stays readable. With `backupSlots` = 0, and for every save
// without backup, slot 0 is written in place: the commit is atomic, but there is no older copy to
// fall back to.
//
// Nothing stored is given up silently. A current slot that cannot be read (damage, or a text
// written with other settings or keys) is reported and the older slots are tried, newest first;
// the slot the data came from is then never the next one written over. Every slot found
// unreadable is copied aside, under its key + "_Unreadable" (then "_Unreadable_2", ...), in the
// same commit as the next save at the latest. Without key material that gives a key, nothing is
// written while encryption is on. A store opened read-only (for tools) writes nothing at all.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/persistence/AESEncryption.h"
#include "src/persistence/BaseSaveController.h"
#include "src/persistence/SerializableDictionary.h"
#include "src/persistence/ZipUtility.h"

namespace Quillmere {

class Settings;

class SecureStorage : public BaseSaveController {
public:
    using Dictionary = SerializableDictionary<std::string, std::string>;

    static constexpr std::string_view LOG_CATEGORY = "Save";
    static constexpr std::string_view SLOT_KEY = "_LastSlot";
    static constexpr std::string_view UNREADABLE_SUFFIX = "_Unreadable";

    // What the last load found.
    enum class LoadResult {
        Nothing,     // no slot stored: a fresh install, or the current slot was cleared
        Current,     // the slot the pointer names
        Older,       // the current slot could not be read; an older one could
        Unreadable,  // slots are stored but none can be read: the store starts empty
    };

    // Key material: `key1` is the app key (base64), `key2` the mask applied to it.
    std::string key1;
    std::string key2 = "QuillArena";
    bool compressed = true;
    bool encrypted = true;
    bool saveOnQuit = true;
    int backupSlots = 1;
    // The largest dictionary, as XML before compression, that the store writes or reads.
    std::size_t maxUncompressedBytes = ZipUtility::kDefaultMaxInflatedBytes;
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
    // The same for a store that must not change what is stored (export and other tools): nothing
    // is ever written, not even the copies of unreadable slots, and Save always fails.
    void InitializeReadOnly();
    // Opened read-only, or stopped writing after ClearSaveAndStopWriting.
    bool IsReadOnly() const { return readOnly_; }
    // Reads the current slot, or the newest older one that reads (see above); a store none of
    // whose slots can be read starts empty.
    void Load();
    LoadResult LastLoad() const { return lastLoad_; }
    // The slot the dictionary was read from; none after a load that read nothing.
    std::optional<int> LoadedSlot() const { return loadedSlot_; }
    // The keys that hold copies of the slots the last load could not read.
    const std::vector<std::string>& KeptAside() const { return keptAside_; }
    // False when nothing changed since the last attempt, or when the data could not be built or
    // durably written; a failed write keeps the changes for the next save.
    bool Save(bool useBackup) override;
    // Deletes the current slot's entry and empties the dictionary; other slots and the pointer
    // stay.
    void ClearSave();
    // ClearSave, after which the store writes nothing until it is initialised again: the app is
    // quitting, and its last saves must not bring the cleared data back.
    void ClearSaveAndStopWriting();
    void ResetToFirstSlot();
    // The last save, if configured, then the data is dropped and the store is uninitialised.
    void OnShutdown();

    // The dictionary a stored slot text holds under this store's settings and key; none, with
    // the reason, when it holds none.
    std::optional<Dictionary> Decode(std::string_view slotText, std::string& reason) const;

    int GetInt(std::string_view key, int defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    bool HasKey(std::string_view key) override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;

    std::string SlotKey(int slot) const;

private:
    void Open(bool readOnly);
    bool AreKeysSet() const;
    int SlotCount() const;
    int CurrentSlot() const;
    int NextSlot() const;
    // The slot a save writes: the next one, unless that is the older slot the data was read
    // from after the current one could not be read.
    int TargetSlot(bool useBackup) const;
    std::string PointerKey() const;
    // The loaded key when encryption is on; null means "no key".
    const AESEncryption* Encryption() const;
    bool MissingKey() const { return encrypted && Encryption() == nullptr; }
    void KeepAside(int slot, const std::string& text);
    // The dictionary of an initialised store; using a store before Initialize is a programmer
    // error (std::logic_error).
    Dictionary& Data();
    void WriteSlot(int slot, const std::string& text);

    bool readOnly_ = false;
    // Why the store writes nothing, for the refusals' messages.
    std::string readOnlyReason_;
    LoadResult lastLoad_ = LoadResult::Nothing;
    std::optional<int> loadedSlot_;
    // Set while the dictionary came from an older slot: that slot is not written over until a
    // save has made a newer one.
    std::optional<int> protectedSlot_;
    std::vector<std::string> keptAside_;
};

}  // namespace Quillmere
