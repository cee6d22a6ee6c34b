/*
 * Keeps the run flags, the version keys and a shared clock, and carries out the initialising and
 * saving steps that a derived controller puts in order. Saving gathers component state into the
 * store first and writes the store out afterwards. A missing run state, store or Core is tolerated
 * by skipping the work or answering with a default. The controller pointer and the clock are
 * static, so every instance shares them.
 */
#include "src/game/BaseGameController.h"

#include "engine/core/Application.h"
#include "engine/physics/Physics.h"
#include "src/core/Core.h"
#include "src/game/GameController.h"
#include "src/game/GameSettings.h"
#include "src/game/UIController.h"
#include "src/input/QuillputModule.h"
#include "src/persistence/BaseSaveController.h"
#include "src/game/PersistedGameBehaviour.h"

namespace Quillmere {

GameController* BaseGameController::gameController = nullptr;
DateTime BaseGameController::currentTimeUtc_ = DateTime::MinValue;

BaseGameController::~BaseGameController() = default;

const Quillmere::GameSettings* BaseGameController::GameSettings() const {
    return gameSettingsAsset ? &gameSettingsAsset->Data() : nullptr;
}

const Quillmere::ArtSettings* BaseGameController::ArtSettings() const {
    return artSettingsAsset ? &artSettingsAsset->Data() : nullptr;
}

void BaseGameController::StartGame() {
    UnpauseGame();
    // Without a store the count is 0, so the run does not pass for a first one; only a count of
    // exactly 1 does.
    const int count = saveGame ? saveGame->IncrementCounter("RunCounter", 0) : 0;
    IsFirstRun = count == 1;
    if (gameState) gameState->isStarted = true;
}

void BaseGameController::PauseGame() {
    if (gameState) gameState->isPaused = true;
    // The flag alone stops the game time and the stepped components; physics runs by itself and
    // has to be halted separately.
    engine::Physics::SetAutoSimulation(false);
}

void BaseGameController::UnpauseGame() {
    if (gameState) gameState->isPaused = false;
    engine::Physics::SetAutoSimulation(true);
}

void BaseGameController::InitializeStorage() {
    // Both names share one store here, which is why SaveData compares them before saving the
    // second.
    preferences = saveGame;
}

void BaseGameController::AddRestartListener(GameBehaviour* gb) {
    additionalInitializers.emplace_back(gb);
}

void BaseGameController::InitializeUI() {
    if (uiController) uiController->Initialize(gameController);
}

void BaseGameController::InitializePlugins() {
    // Indexed, with the size read again each round: an initialiser may call AddRestartListener,
    // which can reallocate the vector, and the entry it adds is still reached in this pass.
    for (std::size_t i = 0; i < additionalInitializers.size(); ++i) {
        if (GameBehaviour* gb = additionalInitializers[i].get()) gb->Initialize(gameController);
    }
}

void BaseGameController::DestroySaveGame() {
    if (Core* core = Core::Instance()) core->ClearSaveAndQuit();
}

std::string BaseGameController::FirstVersion() {
    if (!saveGame) return engine::Application::version();
    if (saveGame->HasKey(SAVE_FirstVersion)) return saveGame->GetString(SAVE_FirstVersion, "");
    saveGame->SetString(SAVE_FirstVersion, engine::Application::version());
    return engine::Application::version();
}

// With neither key stored and no other writer, the first call records the first version and
// answers true, the second records the last version and answers false, and the third compares
// equal and answers true.
bool BaseGameController::HasLatestSaveGame() {
    const std::string& version = engine::Application::version();
    if (!saveGame) return true;
    if (!saveGame->HasKey(SAVE_FirstVersion)) {
        saveGame->SetString(SAVE_FirstVersion, version);
        return true;
    }
    if (saveGame->HasKey(SAVE_LastVersion)) return saveGame->GetString(SAVE_LastVersion, "") == version;
    saveGame->SetString(SAVE_LastVersion, version);
    return false;
}

void BaseGameController::SaveVersionInfo() {
    if (saveGame) saveGame->SetString(SAVE_LastVersion, engine::Application::version());
}

void BaseGameController::SaveData() {
    Core* core = Core::Instance();
    // Restart raises onGameInitEnd last, and that enables saving, so the tree has been initialised
    // by then.
    if (!core || !core->save || !core->save->EnableSaveGame()) return;
    for (std::size_t i = 0; i < callSaveData.size(); ++i) {
        if (PersistedGameBehaviour* persisted = callSaveData[i].get()) persisted->SaveData();
    }
    // Stamped after the components and before the flush, so that the version goes out with the
    // state it describes.
    SaveVersionInfo();
    if (saveGame) saveGame->Save(true);
    if (preferences && preferences != saveGame) preferences->Save(true);
}

void BaseGameController::HandleStart() {
    InitializeQuillputModule();
}

void BaseGameController::HandleUpdate() {
    UpdateInteractionBlocker();
}

void BaseGameController::InitializeQuillputModule() {
    if (quillputModule) quillputModule->Initialize(this);
}

DateTime BaseGameController::CurrentTimeLocal() {
    return currentTimeUtc_.ToLocalTime();
}

void BaseGameController::UpdateCurrentTime() {
    // Readers get this sample until the next call; before the first one they get MinValue.
    currentTimeUtc_ = Core::CurrentTimeUtc();
}

}  // namespace Quillmere
