/*
 * Answers a component's questions about the run by asking the game controller it was given at
 * initialisation. Until Initialize has stored a controller, the getters return null and the run
 * counts as not running.
 */
#include "src/game/BaseGameBehaviour.h"

#include "src/game/GameBehaviour.h"
#include "src/game/GameSettings.h"
#include "src/game/GameController.h"

namespace Quillmere {

const Quillmere::GameSettings* BaseGameBehaviour::GameSettings() const {
    return gameController ? gameController->GameSettings() : nullptr;
}

const Quillmere::ArtSettings* BaseGameBehaviour::ArtSettings() const {
    return gameController ? gameController->ArtSettings() : nullptr;
}

BaseSaveController* BaseGameBehaviour::Preferences() const {
    return gameController ? gameController->preferences : nullptr;
}

BaseSaveController* BaseGameBehaviour::SaveGame() const {
    return gameController ? gameController->saveGame : nullptr;
}

GameplayController* BaseGameBehaviour::Gameplay() const {
    return gameController ? gameController->gameplay.get() : nullptr;
}

bool BaseGameBehaviour::IsNotRunning() const {
    return !gameController || gameController->IsNotRunning();
}

void BaseGameBehaviour::Initialize(GameBehaviour* parent) {
    // The conditional has type GameController* even when it yields null, so this picks the other
    // overload and does not recurse. OnInitialize therefore still runs after a null parent.
    Initialize(parent ? parent->Controller() : nullptr);
}

void BaseGameBehaviour::Initialize(GameController* controller) {
    // Stored before the hook, so that OnInitialize can already use the getters.
    gameController = controller;
    OnInitialize();
}

void BaseGameBehaviour::BlockInteractionGenericButton() {
    if (gameController)
        gameController->interactionBlocker.Block(InteractionBlockReason::GenericButtonPress, 0.5f);
}

}  // namespace Quillmere
