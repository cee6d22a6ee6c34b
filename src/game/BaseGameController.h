#pragma once
// The game controller's base: the run state, pausing, the version keys of the game's store, the
// interaction blocker and the pointer input module it feeds. Gameplay code reaches the controller
// of the current game scene through the static `gameController`.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "src/game/AbstractGameController.h"
#include "src/game/GameState.h"
#include "src/input/InteractionBlocker.h"
#include "src/util/DateTime.h"

class UI_WorldSpace;

namespace Quillmere {

class GameBehaviour;
class GameController;
class GameplayController;
class PersistedGameBehaviour;
class QuillputModule;
class UIController;
struct ArtSettings;
struct AssetArtSettings;
struct AssetGameSettings;
struct GameSettings;

class BaseGameController : public AbstractGameController {
public:
    static constexpr const char* SAVE_FirstVersion = "FirstTimeAppVersion";
    static constexpr const char* SAVE_LastVersion = "LastAppVersion";

    // The controller of the most recently created game scene, set by the game's controller when
    // it is created.
    static GameController* gameController;

    // Initialised at every restart after the UI, in the order added.
    std::vector<engine::Ref<GameBehaviour>> additionalInitializers;
    std::optional<GameState> gameState;
    engine::Ref<UIController> uiController;
    bool IsFirstRun = false;
    engine::Event<> onGameInit;
    engine::Event<> onGameInitEnd;
    engine::Event<float> onGameTime;
    engine::Event<float> onGameOver;
    std::shared_ptr<AssetGameSettings> gameSettingsAsset;
    std::shared_ptr<AssetArtSettings> artSettingsAsset;
    // Saved by SaveData before the store, in order.
    std::vector<engine::Ref<PersistedGameBehaviour>> callSaveData;
    engine::Ref<QuillputModule> quillputModule;
    engine::Ref<GameplayController> gameplay;
    engine::Ref<UI_WorldSpace> worldSpace;
    InteractionBlocker interactionBlocker;

    const Quillmere::GameSettings* GameSettings() const;
    const Quillmere::ArtSettings* ArtSettings() const;

    ~BaseGameController() override;

    bool IsStarted() const { return gameState && gameState->isStarted; }
    bool IsPaused() const { return gameState && gameState->isPaused; }
    float GameTime() const override { return gameState ? gameState->gameTime : 0.0f; }
    void SetGameTime(float value) override {
        if (gameState) gameState->gameTime = value;
    }
    bool IsNotRunning() const { return !gameState || !gameState->isStarted || gameState->isPaused; }
    bool IsRunning() const { return !IsNotRunning(); }

    void AddRestartListener(GameBehaviour* gb);

    virtual void StartGame();
    virtual void PauseGame();
    virtual void UnpauseGame();
    virtual void InitializeStorage();
    virtual void InitializeUI();
    virtual void InitializePlugins();
    // Clears the framework's save data and asks the app to quit.
    virtual void DestroySaveGame();

    // The version keys of the game's store; reading may store the app's version (see each).
    std::string FirstVersion();
    bool HasLatestSaveGame();
    void SaveVersionInfo();
    void SaveData();

    void HandleStart() override;
    void HandleUpdate() override;
    void InitializeQuillputModule();
    void UpdateInteractionBlocker() { interactionBlocker.HandleUpdate(); }

    static DateTime CurrentTime() { return currentTimeUtc_; }
    static DateTime CurrentTimeUtc() { return currentTimeUtc_; }
    static DateTime CurrentTimeLocal();
    static DateTime LocalMidnight() { return CurrentTimeLocal().Date(); }
    static void UpdateCurrentTime();

private:
    static DateTime currentTimeUtc_;
};

}  // namespace Quillmere
