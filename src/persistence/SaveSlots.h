#pragma once
// A development tool: snapshots of the stored save data in numbered slot files below the app's
// data folder, each with a note, listed, restored into the stores (after which Core reloads every
// save-data handler), re-noted and deleted.
//
// Slot files are plain XML, neither compressed nor encrypted, so the ordinary initialisation
// refuses to fill the stores; the snapshot and restore operations then do nothing and say so.
// Listing, notes, deleting and the next open slot work on the files alone.
//
// A snapshot holds the secure store's stored slot text as the preferences have it, under the slot
// key that was current when it was taken. A restore always writes it back as slot 0 and points
// the secure store there, so the reload that follows reads exactly the restored text.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>


#include "src/persistence/AESEncryption.h"
#include "src/persistence/BaseSaveController.h"
#include "src/persistence/Bytes.h"
#include "src/persistence/PlayerPrefsController.h"
#include "src/persistence/SerializableDictionary.h"

namespace Quillmere {

class SaveGameManager;

class SaveSlots {
public:
    static constexpr std::string_view LOG_CATEGORY = "SaveSlots";

    // Index into saveControllers.
    enum class SaveDevices { Invalid = -1, Preferences = 0, SaveGame = 1 };
    friend std::string_view FormatEnumName(SaveDevices device);

    // One snapshot: stored key -> stored text, and the note kept with it.
    class SlotData : public SerializableDictionary<std::string, std::string> {
    public:
        struct SaveEntry {
            SaveDevices device = SaveDevices::Invalid;
            std::string key;
        };

        static std::string TypeName() { return "SlotData"; }

        // The file the snapshot was read from or goes to; not part of the file's content.
        std::string filename;
        std::string note;

        void WriteMoreXML(XmlNode& parent) const override;
        void ReadMoreXML(XmlNode& node) override;
    };

    struct SaveSlotEntries {
        std::vector<SlotData::SaveEntry> entries;
        // The device of the first entry with that key; Invalid when there is none.
        SaveDevices FindDeviceID(std::string_view find) const;
    };

    struct SaveSlotInspector {
        int slotID = 0;
        std::string saveInfo;
        std::string filename;
    };

    // Index = slot number.
    std::vector<std::string> saveFileNames;
    // Sorted by slot number.
    std::vector<SaveSlotInspector> savegames;
    // Indexed by SaveDevices.
    std::vector<BaseSaveController*> saveControllers;
    static constexpr std::string_view saveSlotFormat = "{0}_{1}.dat";
    std::string textToNote;
    static constexpr std::string_view SAVE_LAST_VERSION = "LastAppVersion";

    static constexpr std::string_view SearchFormat = "*.dat";
    static constexpr bool UseCompression = false;
    static constexpr const AESEncryption* Encryption = nullptr;

    SaveSlots();
    // saveControllers may point at a store this object owns.
    SaveSlots(const SaveSlots&) = delete;
    SaveSlots& operator=(const SaveSlots&) = delete;

    // Refuses to work, since slot files would hold the save data unprotected: logs the error and
    // leaves the stores unfilled.
    void Initialize(const std::vector<BaseSaveController*>& additionalSaveControllers);
    // For tools and tests that accept unprotected slot files: the preferences store (owned by
    // this object) at Preferences, the manager's secure store at SaveGame, then `stores` in the
    // order given. The manager is used for saving, its slot key and its save switch, and must
    // outlive this object.
    void InitializeWith(std::vector<BaseSaveController*> stores, SaveGameManager& manager);
    bool IsInitialized() const { return manager_ != nullptr; }

    // The slot folder: the app's data folder followed by "/SaveSlots/".
    static std::string StorageLocation();

    int SlotCount() const { return static_cast<int>(savegames.size()); }
    // The first slot number without an entry.
    int NextOpenSlot() const;
    // Rebuilds the slots from the readable slot files of the folder, in file-name order; files
    // that do not read as a snapshot are left out.
    void RefreshSlotsList();

    void SaveSlot();
    void SaveSlot(int slot);
    // Saves the game, then writes a snapshot into the slot's file, or a new file when the slot has
    // none. False when the stores are not filled, saving is disabled or failed (nothing is
    // snapshotted then), or the file exists and `overwrite` is false. A file system failure
    // throws std::filesystem::filesystem_error.
    bool SaveSlotData(int slot, bool overwrite);

    void LoadSlot(int slot);
    // Restores the slot's snapshot and restarts Core; false (with a warning) when the stores are
    // not filled or the file is missing or unreadable. The reload always goes through Core, so
    // `reloadScene` changes nothing here.
    bool LoadSlotData(int slot, bool reloadScene);
    // Restores the snapshot in a shipped file.
    bool LoadFileFromAsset(const std::filesystem::path& file);
    // Restores a snapshot given as the bytes of a slot file.
    bool LoadState(const Bytes& bytes);

    // A file system failure throws std::filesystem::filesystem_error.
    void DeleteSlot(int slot);
    // Rewrites the slot's file with `text` as its note, unless the note is already that.
    void ReplaceNoteInfo(int slot, std::string_view text);
    void SetNote(std::string text) { textToNote = std::move(text); }
    // True when the slot's file exists.
    bool ShareSlotData(int slot) const;
    // Opens the platform's file browser at the slot folder (created if needed).
    void OpenStorageLocation() const;

    // Null when no store is filled in for the device.
    BaseSaveController* GetSaveController(SaveDevices device) const;
    // What a snapshot holds: the secure store's current slot text, from the preferences.
    SaveSlotEntries GetSaveDevices() const;

private:
    bool RequireStores() const;
    std::optional<std::string> SlotFileName(int slot) const;
    std::string NewFileName() const;
    std::string MakeNote() const;
    // The secure store's slot keys all name slot 0, the slot a restore writes.
    std::string FirstSlotKey(const std::string& key) const;
    static std::optional<SlotData> ReadSlotFile(const std::filesystem::path& file);
    bool HandleSaveSlotData(const std::string& filename, const SlotData& data, bool overwrite);
    bool ApplySnapshot(const std::optional<SlotData>& data);
    bool HandleLoadedData(const std::optional<SlotData>& data);

    SaveGameManager* manager_ = nullptr;
    PlayerPrefsController preferences_;
};

}  // namespace Quillmere
