#pragma once
// The HUD's pause button, and Esc in the window: pauses the game and shows the settings screen
// with a resume button; resuming (that button, or Esc again) goes on where the game stopped.
//
// A pause stops everything that runs on game time: the game controller's pause (game time, the
// warrior's and the enemies' steps, physics), the time scale (routines waiting on scaled time,
// timers, feedback effects) and the sounds that play (the listener's pause; the screen's own
// sounds ignore it). Resume gives back what it took: the time scale it found (the one a running
// hit stop will give back, so that the stop ending under the pause cannot leave the game slowed)
// and the listener's pause. It unpauses the game controller only if it paused it itself: a pause
// taken while another screen holds the game (the end screen, the power-up choice) leaves that
// screen's pause in place. A scene load during the pause gives the time scale and the sound back
// too, since both outlive the scene.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Quillmere {
class SmartButton;
}

class UI_Settings;

class UI_PauseButton : public engine::Behaviour {
public:
    static constexpr const char* RESUME_TEXT = "RESUME";

    engine::Ref<Quillmere::SmartButton> button;
    engine::Ref<UI_Settings> settings;

    // Nothing while this button's pause holds already.
    void Pause();
    // Nothing unless this button's pause holds.
    void Resume();
    bool IsHolding() const { return holding_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void GiveBackTime();

    bool holding_ = false;
    bool unpauseOnResume_ = false;
    bool listenerWasPaused_ = false;
    float timeScale_ = 1.0f;
};
