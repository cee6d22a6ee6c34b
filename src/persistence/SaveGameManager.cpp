/*
 * Carries save data between the registered handlers and one store. Opening or reloading the store
 * hands each live handler the envelope stored under its key; a save gathers the envelopes of dirty
 * handlers, puts them into the store and commits once. The passes share dataHandlers_, in which an
 * unregistered handler leaves a null entry, so positions stay valid while a pass runs. SaveGame is
 * refused until enableSaveGame_ is on, which CreateOrLoadSaveData sees to once its pass is done.
 */
#include "src/persistence/SaveGameManager.h"

#include <exception>

#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/core/Settings.h"
#include "src/persistence/SaveDataExtensions.h"
#include "src/persistence/SerializationUtility.h"
#include "src/util/DevLog.h"

namespace Quillmere {

SaveGameManager SaveGameManager::FromSettings(const Settings& settings) {
    SaveGameManager manager;
    manager.secure = SecureStorage::FromSettings(settings);
    manager.autoSaveInterval = settings.GetFloat("save", "autoSaveInterval");
    return manager;
}

void SaveGameManager::Initialize() {
    isReloading_ = false;
}

// Matching by key also lets a handler take over the null entry that an unregistered one left
// behind. The pointer is stored without ownership, so a handler must unregister before it is
// destroyed.
void SaveGameManager::RegisterSaveGameHandler(ISaveDataHandler& dataHandler) {
    const std::string key = dataHandler.SaveDataKey();
    // Reload walks dataHandlers_ by reference, and appending here could reallocate the vector
    // under it.
    if (isReloading_) {
        DevLog::LogError(key,
                         "RegisterSaveGameHandler not allowed to be called during Reload / "
                         "ReloadSaveData");
        return;
    }
    bool replaced = false;
    for (auto& [handlerKey, handler] : dataHandlers_) {
        if (handlerKey == key) {
            handler = &dataHandler;
            replaced = true;
            break;
        }
    }
    if (!replaced) dataHandlers_.emplace_back(key, &dataHandler);
    // Before the store is open, the entry just waits for the pass of CreateOrLoadSaveData or
    // OpenReadOnly.
    if (secure.IsInitialized())
        SaveDataExtensions::CreateOrLoadSaveData(dataHandler, StoredWrapper(key));
}

void SaveGameManager::UnregisterSaveGameHandler(ISaveDataHandler& dataHandler) {
    // Nulling keeps the indices and references of a running pass valid, which erasing would not; a
    // handler registered under several keys is cleared under each.
    for (auto& [key, handler] : dataHandlers_) {
        if (handler == &dataHandler) handler = nullptr;
    }
}

void SaveGameManager::CreateOrLoadSaveData(bool skipReload) {
    if (skipReload && secure.IsInitialized()) return;
    secure.Initialize();
    // A handler that registers while this pass runs is loaded by its registration (the store is
    // open by now), so only the handlers present at the start are walked.
    const std::size_t count = dataHandlers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The pair is copied, since a registration made by the handler may reallocate the vector
        // and a reference into it would dangle.
        const auto [key, handler] = dataHandlers_[i];
        if (!handler) continue;
        SaveDataExtensions::CreateOrLoadSaveData(*handler, StoredWrapper(key));
    }
    enableSaveGame_ = true;
    RestartAutoSaveTimer();
}

void SaveGameManager::OpenReadOnly() {
    secure.InitializeReadOnly();
    enableSaveGame_ = false;
    const std::size_t count = dataHandlers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto [key, handler] = dataHandlers_[i];
        if (!handler) continue;
        SaveDataExtensions::CreateOrLoadSaveData(*handler, StoredWrapper(key));
    }
}

bool SaveGameManager::SaveGame() {
    if (!enableSaveGame_) {
        DevLog::LogWarning(LOG_CATEGORY, "SaveData called while disabled, ignoring");
        return false;
    }
    // Checked before the handlers are asked: the game's handler writes its keys when asked.
    if (secure.IsReadOnly()) {
        DevLog::LogWarning(LOG_CATEGORY,
                           "SaveData called while the storage writes nothing, ignoring");
        return false;
    }
    std::string report;
    const std::size_t count = dataHandlers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto [key, handler] = dataHandlers_[i];
        if (!handler) continue;
        const std::optional<SaveDataWrapper> wrapper =
            SaveDataExtensions::GetSaveDataWrapper(*handler);
        // No wrapper means a clean handler, no data one with nothing to write; either way the
        // envelope stored earlier under the key stays.
        if (!wrapper || !wrapper->data) continue;
        report += "Update SaveData for '" + key + "',\n";
        secure.SetObject(key, *wrapper);
    }
    DevLog::Log(LOG_CATEGORY, report);
    SetCoreVersion(CurrentVersion);
    // Restarted before the commit, so a failed one is tried again after a full interval and not on
    // the next frame.
    RestartAutoSaveTimer();
    return secure.Save(true);
}

void SaveGameManager::Reload() {
    DevLog::Log(LOG_CATEGORY, "Reloading");
    secure.Load();
    isReloading_ = true;
    // Registrations are refused only while the pass runs, also when a handler throws out of it.
    struct EndOfPass {
        bool& reloading;
        ~EndOfPass() { reloading = false; }
    } endOfPass{isReloading_};
    for (const auto& [key, handler] : dataHandlers_) {
        if (!handler) continue;
        DevLog::Log(LOG_CATEGORY, "Loading " + key);
        handler->ReloadSaveDataWrapper(StoredWrapper(key));
    }
}

void SaveGameManager::HandleAutoSave() {
    // Saving itself moves the time on: with an interval of 120 and a save at 30 seconds, the first
    // check past 150 saves again.
    if (engine::Time::realtimeSinceStartup() > nextAutoSaveTime_) SaveGame();
}

int SaveGameManager::GetCoreVersion() {
    return secure.GetInt(SAVEKEY_COREVERSION, 0);
}

void SaveGameManager::SetCoreVersion(int version) {
    secure.SetInt(SAVEKEY_COREVERSION, version);
}

std::string SaveGameManager::PreferenceKey() const {
    return secure.PreferenceKey();
}

void SaveGameManager::ClearSave() {
    secure.ClearSave();
}

void SaveGameManager::ClearSaveBeforeQuit() {
    secure.ClearSaveAndStopWriting();
    enableSaveGame_ = false;
}

std::string SaveGameManager::ExportSaveData() {
    if (secure.IsReadOnly()) {
        const std::optional<int> slot = secure.LoadedSlot();
        return slot ? engine::PlayerPrefs::GetString(secure.SlotKey(*slot), "") : std::string();
    }
    SaveGame();
    return engine::PlayerPrefs::GetString(PreferenceKey(), "");
}

bool SaveGameManager::ImportSaveData(std::string_view data) {
    // The key is loaded by the store's initialisation; the check below needs it.
    if (!secure.IsInitialized()) secure.Initialize();
    if (secure.IsReadOnly()) {
        DevLog::LogError(LOG_CATEGORY,
                         "ImportSaveData: the storage writes nothing, nothing imported");
        return false;
    }
    std::string reason;
    // A trial read into a separate result; neither the stored text nor a handler is replaced until
    // it has passed.
    const auto decoded = secure.Decode(data, reason);
    // A text whose dictionary breaks off part-way would replace the save with a part of it.
    if (!decoded || decoded->ReadFailed()) {
        DevLog::LogError(
            LOG_CATEGORY,
            "ImportSaveData: the data cannot be read by this storage, nothing imported");
        return false;
    }
    // The text goes into the preferences past the open store, so the load must be forced: with
    // skipReload true, CreateOrLoadSaveData would return at once and the store would keep its old
    // data.
    engine::PlayerPrefs::SetString(PreferenceKey(), data);
    CreateOrLoadSaveData(false);
    return true;
}

void SaveGameManager::LoadHandlerFromStore(std::string_view key) {
    for (const auto& [handlerKey, handler] : dataHandlers_) {
        if (handlerKey == key) {
            if (handler) SaveDataExtensions::CreateOrLoadSaveData(*handler, StoredWrapper(key));
            return;
        }
    }
}

void SaveGameManager::OnShutdown() {
    secure.OnShutdown();
    enableSaveGame_ = false;
}

std::optional<SaveDataWrapper> SaveGameManager::StoredWrapper(std::string_view key) {
    return secure.GetObject<SaveDataWrapper>(key, std::nullopt);
}

void SaveGameManager::RestartAutoSaveTimer() {
    // Otherwise the time stays as it is, at the largest float if it was never set, which the clock
    // does not reach.
    if (autoSaveInterval > 1.0f) {
        nextAutoSaveTime_ = engine::Time::realtimeSinceStartup() + autoSaveInterval;
    }
}

}  // namespace Quillmere
