#pragma once
// The end screen: opened when a run ends, it pauses the game and its physics and offers to go
// on after a win or to retry after a loss.

#include "engine/core/Ref.h"
#include "src/game/GameBehaviour.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class UI_EndScreen : public Quillmere::GameBehaviour {
public:
    engine::Ref<engine::GameObject> winText;
    engine::Ref<engine::GameObject> loseText;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> restartButton;

    void OnInitialize() override;
    // Shows the screen with the texts and button of a win or a loss, and pauses the game.
    void Open(bool isWin);
    bool IsOpen() const;
    // After a win: unpauses and loads the scene that follows this one in build order.
    void Continue();
    // After a loss: a new run. Until the upgrade shop is part of the game, a retry goes straight
    // to the next run the way closing the shop does: the warrior's progress is saved, the game
    // unpaused and the scene loaded again.
    void Restart();

private:
    bool subscribed_ = false;
};
