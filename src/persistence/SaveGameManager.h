#pragma once
// Keeps the save data of the whole app in one SecureStorage. Handlers register under their own
// keys; a save stores each dirty handler's envelope under its key, a load hands it back (or asks
// for fresh data). Core drives it: create-or-load at boot, the auto-save check every frame, a
// save on pause and quit, a reload on restart.

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/core/ISaveGameManager.h"
#include "src/persistence/ISaveDataHandler.h"
#include "src/persistence/SaveDataWrapper.h"
#include "src/persistence/SecureStorage.h"

namespace Quillmere {

class Settings;

class SaveGameManager : public ISaveGameManager {
public:
    static constexpr const char* LOG_CATEGORY = "SaveManager";
    // Version of the save layout; stored under SAVEKEY_COREVERSION by every save.
    static constexpr int CurrentVersion = 1;
    static constexpr const char* SAVEKEY_COREVERSION = "CoreVersion";

    SecureStorage secure;
    // Seconds of real time between automatic saves; 1 or less switches auto-save off.
    float autoSaveInterval = 120.0f;

    // "save.autoSaveInterval" and the storage of the "storage" section.
    static SaveGameManager FromSettings(const Settings& settings);

    void Initialize() override;
    // A handler under a key already registered replaces the old one in its place. Refused, with
    // the error logged on the handler's key, while a reload runs.
    void RegisterSaveGameHandler(ISaveDataHandler& dataHandler) override;
    void UnregisterSaveGameHandler(ISaveDataHandler& dataHandler) override;
    void CreateOrLoadSaveData(bool skipReload) override;
    // Opens the store so that it cannot write (for tools that only read, like an export) and
    // loads every registered handler from it; saving stays off.
    void OpenReadOnly();
    bool SaveGame() override;
    void Reload() override;
    void HandleAutoSave() override;

    bool EnableSaveGame() const override { return enableSaveGame_; }
    void SetEnableSaveGame(bool enabled) override { enableSaveGame_ = enabled; }

    // The layout version in the store, 0 when the store was never saved by this layout.
    int GetCoreVersion();
    void SetCoreVersion(int version);
    // The preferences key of the store's current slot.
    std::string PreferenceKey() const;
    void ClearSave() override;
    void ClearSaveBeforeQuit() override;
    BaseSaveController& Storage() override { return secure; }

    // Saves, then returns the stored slot text of the current slot. A read-only store saves
    // nothing and gives the stored text its data was read from (empty when none could be read).
    std::string ExportSaveData();
    // Puts a text made by ExportSaveData in place of the current slot and loads every handler
    // from it. Text that the store cannot read, or reads only in part, is refused (error logged,
    // false): nothing is written and every handler keeps its data, so the stored save is not
    // replaced by one that would load empty or cut short.
    bool ImportSaveData(std::string_view data);

    // Loads the handler registered under `key` again from the envelope now in the store; nothing
    // when no handler has that key.
    void LoadHandlerFromStore(std::string_view key);

    // The store's shutdown step. Saving stays off until the next create-or-load opens the store
    // again, since a save in between would write into a store that has dropped its data.
    void OnShutdown() override;

    bool IsReloading() const { return isReloading_; }
    // In registration order; an unregistered key keeps its place with a null handler.
    const std::vector<std::pair<std::string, ISaveDataHandler*>>& DataHandlers() const {
        return dataHandlers_;
    }

private:
    std::optional<SaveDataWrapper> StoredWrapper(std::string_view key);
    void RestartAutoSaveTimer();

    // Registration order; keys are unique.
    std::vector<std::pair<std::string, ISaveDataHandler*>> dataHandlers_;
    bool enableSaveGame_ = false;
    bool isReloading_ = false;
    float nextAutoSaveTime_ = std::numeric_limits<float>::max();
};

}  // namespace Quillmere
