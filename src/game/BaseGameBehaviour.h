#pragma once
// A component of the game's tree: it learns the game controller when its parent (or the
// controller itself) initialises it, and reads the run state, stores and settings through it.

#include "src/game/AbstractGameBehaviour.h"

namespace Quillmere {

class GameBehaviour;
class GameController;
class GameplayController;
struct ArtSettings;
struct GameSettings;

class BaseGameBehaviour : public AbstractGameBehaviour {
public:
    // Null until the controller (or the controller's asset) is there.
    const Quillmere::GameSettings* GameSettings() const;
    const Quillmere::ArtSettings* ArtSettings() const;
    BaseSaveController* Preferences() const override;
    BaseSaveController* SaveGame() const override;
    GameplayController* Gameplay() const;

    // True while there is no controller, otherwise the controller's answer.
    bool IsNotRunning() const override;

    virtual void Initialize(GameBehaviour* parent);
    virtual void Initialize(GameController* controller);
    virtual void HandleUpdate() {}

    // Shuts UI presses off for half a second, so that a second tap cannot land on what the first
    // one opened.
    void BlockInteractionGenericButton();

protected:
    GameController* gameController = nullptr;
};

}  // namespace Quillmere
