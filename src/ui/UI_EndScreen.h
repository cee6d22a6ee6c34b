#pragma once
// The end screen: opened when a run ends, it pauses the game and its physics and offers to go
// on after a win or to retry after a loss. Retry leads to the upgrade shop, which starts the next
// run when it closes; the game stays paused until then.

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
    // After a win: unpauses and loads the scene that follows this one in build order. With no
    // such scene the screen stays as it is, paused, and the missing scene is logged.
    void Continue();
    // After a loss: opens the upgrade shop and hides this screen. UI presses are held off for a
    // moment, so that the tap cannot also land on the shop it opened. A game without a shop goes
    // straight on to the next run, saving the warrior's progress the way the shop would.
    void Restart();

private:
    bool subscribed_ = false;
};
