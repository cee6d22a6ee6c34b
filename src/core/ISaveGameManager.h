#pragma once
// What Core needs of the save-game manager and its storage. The manager itself lives with the
// persistence code; Core only drives it at boot, every frame, on pause, restart and quit.

namespace Quillmere {

class ISaveGameManager {
public:
    virtual ~ISaveGameManager() = default;
    // Clears the manager's reloading flag before the services register their handlers.
    virtual void Initialize() = 0;
    // Opens the storage and loads or creates every registered handler's data, unless that was
    // already done (skipReload).
    virtual void CreateOrLoadSaveData(bool skipReload) = 0;
    // Saves when the auto-save interval of real time has passed.
    virtual void HandleAutoSave() = 0;
    virtual void SaveGame() = 0;
    // Reads every handler's data again from the storage.
    virtual void Reload() = 0;
    virtual void SetEnableSaveGame(bool enabled) = 0;
    // The storage's last step: a final save when so configured, then it drops its data.
    virtual void ShutdownStorage() = 0;
    // Deletes the stored save data.
    virtual void ClearSave() = 0;
};

}  // namespace Quillmere
