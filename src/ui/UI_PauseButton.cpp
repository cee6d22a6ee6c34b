#include "src/ui/UI_PauseButton.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/feedback/HitStopClock.h"
#include "engine/input/Input.h"
#include "src/game/GameController.h"
#include "src/ui/UI_Settings.h"
#include "src/ui/kit/SmartButton.h"

void UI_PauseButton::Awake() {
    const engine::Ref<UI_PauseButton> self(this);
    if (button)
        button->onClick += [self] {
            if (self) self->Pause();
        };
    if (settings)
        settings->onClosed += [self] {
            if (self) self->Resume();
        };
}

void UI_PauseButton::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // Esc backs out of the settings screen however it was opened, and pauses otherwise.
    if (settings && settings->IsOpen()) {
        settings->Close();
    } else {
        Pause();
    }
}

void UI_PauseButton::Pause() {
    if (holding_) return;
    holding_ = true;
    Quillmere::GameController* gc = Quillmere::BaseGameController::gameController;
    unpauseOnResume_ = gc && !gc->IsPaused();
    if (gc) gc->PauseGame();
    const engine::HitStopClock* hitStops =
        engine::Runtime::Current().GetSystem<engine::HitStopClock>();
    timeScale_ = hitStops ? hitStops->timeScaleAfterHold() : engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    listenerWasPaused_ = engine::AudioListener::pause();
    engine::AudioListener::SetPause(true);
    if (settings) settings->Open(RESUME_TEXT);
}

void UI_PauseButton::Resume() {
    if (!holding_) return;
    if (settings && settings->IsOpen()) {
        // Closing raises the screen's onClosed, which comes back here.
        settings->Close();
        return;
    }
    GiveBackTime();
    Quillmere::GameController* gc = Quillmere::BaseGameController::gameController;
    if (unpauseOnResume_ && gc) gc->UnpauseGame();
    unpauseOnResume_ = false;
}

void UI_PauseButton::OnDestroy() {
    GiveBackTime();
}

void UI_PauseButton::GiveBackTime() {
    if (!holding_) return;
    holding_ = false;
    // Someone who set the time scale meanwhile keeps their setting.
    if (engine::Time::timeScale() == 0) engine::Time::SetTimeScale(timeScale_);
    // The runtime may be going (the scene is torn down with it): only an audio system that is
    // there already has a pause to give back.
    engine::Runtime* rt = engine::Runtime::TryCurrent();
    if (engine::AudioSystem* audio = rt ? rt->GetSystem<engine::AudioSystem>() : nullptr)
        audio->SetListenerPaused(listenerWasPaused_);
}
