#pragma once
// What Core and the services need of the save-game manager. The manager itself lives with the
// persistence code; Core drives it at boot, every frame, on pause, restart and quit, and the
// persisted services register their data with it.

namespace Quillmere {

class BaseSaveController;
class ISaveDataHandler;

class ISaveGameManager {
public:
    virtual ~ISaveGameManager() = default;
    // Clears the manager's reloading flag before the services register their handlers.
    virtual void Initialize() = 0;
    // Records the handler under its key; once the storage is open, its data is loaded at once.
    // The handler must outlive the manager, be replaced by one under the same key, or be
    // unregistered before it dies.
    virtual void RegisterSaveGameHandler(ISaveDataHandler& dataHandler) = 0;
    // Forgets the handler if it is the one registered under its key (a handler that belongs to a
    // scene dies with the scene); its key keeps its place for the next registration.
    virtual void UnregisterSaveGameHandler(ISaveDataHandler& dataHandler) = 0;
    // Opens the storage and loads or creates every registered handler's data, unless that was
    // already done (skipReload).
    virtual void CreateOrLoadSaveData(bool skipReload) = 0;
    // Saves when the auto-save interval of real time has passed.
    virtual void HandleAutoSave() = 0;
    // False when saving is disabled or the storage wrote nothing.
    virtual bool SaveGame() = 0;
    // Reads every handler's data again from the storage.
    virtual void Reload() = 0;
    virtual bool EnableSaveGame() const = 0;
    virtual void SetEnableSaveGame(bool enabled) = 0;
    // The storage's last step: a final save when so configured, then it drops its data.
    virtual void OnShutdown() = 0;
    // Deletes the stored save data of the current slot.
    virtual void ClearSave() = 0;
    // ClearSave for an app that quits next: from here on nothing is saved, neither by the quit's
    // own saves nor by the storage's last step, so the cleared data does not come back.
    virtual void ClearSaveBeforeQuit() = 0;
    // The store the manager keeps everything in; the game opens it as its save game.
    virtual BaseSaveController& Storage() = 0;
};

}  // namespace Quillmere
