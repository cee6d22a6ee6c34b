#pragma once
// The central component of the game scene. It waits for the framework to boot, opens the game's
// two stores, initialises the game's component tree in a fixed order for every run, steps it every
// frame while the run goes on, and saves the game's keys when the app goes to the background.
//
// Restart order: onGameInit, (state reset), old-save conversion, UI, additional initialisers,
// save slots, gameplay, world-space UI, effects, run started, splash fade, onGameInitEnd.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "src/game/BaseGameController.h"
#include "src/persistence/AlwaysDirtySaveDataHandler.h"

namespace Quillmere {

class EffectController;
class ISaveGameManager;
class PlayerPrefsController;
class SaveSlots;

class GameController : public BaseGameController {
public:
    // The game's own entry in the save data. It keeps nothing itself: asking it for its data
    // saves the game's keys, and loading it runs the conversion of older saves.
    class SaveGame : public AlwaysDirtySaveDataHandler {
    public:
        explicit SaveGame(GameController& controller) : _gameController(controller) {}

        std::string SaveDataKey() const override { return "Game"; }
        int SaveDataVersion() const override { return 1; }
        void CreateNewSaveData() override {}
        std::optional<std::string> GetSaveData() override;
        void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override;
        void ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override;

        // Upgrades saves written by older versions of the game; `previous` is the stored
        // "LastAppVersion" (empty when there is none).
        void HandleOldSaveGameConversions(const std::string& previous);

    private:
        void UpgradeFromMajorVersion0() {}

        GameController& _gameController;
    };

    engine::Ref<EffectController> effects;
    // The save-slot store, when the scene has one.
    SaveSlots* saveSlots = nullptr;

    GameController();
    ~GameController() override;

    EffectController* Effects() const { return effects.get(); }

    void HandleStart() override;
    void HandleUpdate() override;
    void InitializeStorage() override;
    void Restart(bool resetState);

    void Awake() override;
    void OnApplicationPause(bool pause) override;
    void OnDestroy() override;

private:
    void WaitForCore();
    std::string StoredLastVersion() const;

    SaveGame _saveGame;
    std::unique_ptr<PlayerPrefsController> ownPreferences_;
    bool waitingForCore_ = false;
    // The manager the game's handler is registered with, kept for its unregistration.
    ISaveGameManager* registeredWith_ = nullptr;
};

}  // namespace Quillmere
