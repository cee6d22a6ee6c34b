#pragma once
// A component of the game's tree: it learns the game controller when its parent (or the
// controller itself) initialises it, and reads the run state, stores and settings through it.

#include "engine/core/Ref.h"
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

// A member of the controller's tree whose class lives in a higher layer (the world-space UI is
// declared, not defined, down here), reached as the game behaviour it is.
template <typename T>
BaseGameBehaviour* TreeMember(const engine::Ref<T>& member) {
    return dynamic_cast<BaseGameBehaviour*>(member.object());
}

}  // namespace Quillmere
