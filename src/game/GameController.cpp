/*
 * Takes the game scene from boot to a running game: start-up waits for Core, then the stores are
 * opened, then Restart initialises the tree and lets the frame updates through. The nested save
 * handler links the save manager to this controller, turning requests for data into SaveData calls
 * and loads into version conversions. Because it refers back to the controller, it has to be
 * unregistered before the controller goes.
 */
#include "src/game/GameController.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "src/core/Core.h"
#include "src/util/DevLog.h"
#include "src/game/AppVersion.h"
#include "src/game/EffectController.h"
#include "src/game/GameplayController.h"
#include "src/game/UIController.h"
#include "src/persistence/PlayerPrefsController.h"
#include "src/persistence/SaveSlots.h"
#include "src/game/SplashScreenFade.h"

namespace Quillmere {

std::optional<std::string> GameController::SaveGame::GetSaveData() {
    _gameController.SaveData();
    return std::nullopt;
}

void GameController::SaveGame::LoadSaveDataWrapper(const std::optional<SaveDataWrapper>&) {
    HandleOldSaveGameConversions(_gameController.StoredLastVersion());
}

void GameController::SaveGame::ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) {
    // Unlike the first load, a reload that brings no data converts nothing.
    if (loaded) HandleOldSaveGameConversions(_gameController.StoredLastVersion());
}

void GameController::SaveGame::HandleOldSaveGameConversions(const std::string& previous) {
    if (previous.empty()) return;
    // Major 0 passes, since 0 <= 0; major 1 or later is left alone.
    if (::AppVersion::FromVersionString(previous).IsOlderOrSameMajor(0)) UpgradeFromMajorVersion0();
}

GameController::GameController() : _saveGame(*this) {}

GameController::~GameController() {
    // A newer scene's controller may already have taken the pointer, and it must not be cleared
    // then.
    if (gameController == this) gameController = nullptr;
}

void GameController::Awake() {
    AbstractGameController::Awake();
    gameController = this;
}

void GameController::HandleStart() {
    BaseGameController::HandleStart();
    // A fresh state is not started, so HandleUpdate returns early until Restart has finished the
    // tree.
    gameState.emplace();
    engine::Application::SetTargetFrameRate(60);
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
    // Set before listening, so that OnDestroy knows whether the listener is still to be removed.
    waitingForCore_ = true;
    Core::OnInitialized().AddListener(this, &GameController::WaitForCore);
}

void GameController::WaitForCore() {
    waitingForCore_ = false;
    InitializeStorage();
    Restart(false);
}

void GameController::InitializeStorage() {
    DevLog::Log(this, "GameController", "InitializeStorage");
    // Added once per opening of the stores but run at the end of every Restart.
    onGameInitEnd.AddListener([] {
        if (Core* core = Core::Instance(); core && core->save) core->save->SetEnableSaveGame(true);
    });
    Core* core = Core::Instance();
    if (core && core->save) {
        core->save->RegisterSaveGameHandler(_saveGame);
        registeredWith_ = core->save;
        saveGame = &core->save->Storage();
    }
    ownPreferences_ = std::make_unique<PlayerPrefsController>();
    // The base class holds a plain pointer; ownPreferences_ keeps the object alive. Unlike the
    // base version, this leaves preferences and saveGame as separate stores, so SaveData saves
    // both.
    preferences = ownPreferences_.get();
}

void GameController::Restart(bool resetState) {
    onGameInit.Invoke();
    if (resetState) gameState.emplace();
    // Has to come before the initialisers, because persisted components load their records from
    // the store when initialised.
    _saveGame.HandleOldSaveGameConversions(StoredLastVersion());
    InitializeUI();
    InitializePlugins();
    if (saveSlots) saveSlots->Initialize({});
    if (gameplay) gameplay->Initialize(this);
    if (BaseGameBehaviour* ws = TreeMember(worldSpace)) ws->Initialize(this);
    if (effects) effects->Initialize(this);
    // Set after the whole tree is initialised, so components that ask during a reset still see a
    // run that is not going on.
    if (gameState) gameState->isStarted = true;
    SplashScreenFade::FadeOutScreen();
    onGameInitEnd.Invoke();
}

void GameController::HandleUpdate() {
    // Comes before the run check, so the interaction blocker keeps being updated while the game is
    // paused.
    BaseGameController::HandleUpdate();
    if (!gameState || !gameState->isStarted || gameState->isPaused) return;
    // Advanced first, so listeners and components in this frame read the same new time: 10.0 plus
    // a 0.02 frame gives 10.02.
    gameState->gameTime += engine::Time::deltaTime();
    onGameTime.Invoke(gameState->gameTime);
    if (gameplay) gameplay->HandleUpdate();
    if (BaseGameBehaviour* ws = TreeMember(worldSpace)) ws->HandleUpdate();
    if (uiController) uiController->HandleUpdate();
}

void GameController::OnApplicationPause(bool pause) {
    // Only going to the background saves, and only once a run has started; coming back does
    // nothing.
    if (!gameState || !gameState->isStarted || !pause) return;
    DevLog::Log(this, "", "Saving on Pause");
    SaveData();
}

void GameController::OnDestroy() {
    // The scene goes with every run; the save-game manager stays, also after Core has shut down
    // on quit, and must not keep a handler that dies with the scene.
    if (waitingForCore_) Core::OnInitialized().RemoveListener(this, &GameController::WaitForCore);
    if (registeredWith_) registeredWith_->UnregisterSaveGameHandler(_saveGame);
    registeredWith_ = nullptr;
}

std::string GameController::StoredLastVersion() const {
    return saveGame ? saveGame->GetString(SAVE_LastVersion, "") : std::string();
}

}  // namespace Quillmere
