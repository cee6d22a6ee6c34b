#include "src/ui/UI_Settings.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/game/GameController.h"
#include "src/ui/kit/SmartButton.h"
#include "src/ui/kit/SmartToggle.h"

void UI_Settings::Awake() {
    const engine::Ref<UI_Settings> self(this);
    // Each control edits one field; the edit runs only while the screen shows the stored values,
    // so that setting the controls from them (without notifying) changes nothing.
    const auto onToggle = [self](engine::Ref<Quillmere::SmartToggle>& toggle,
                                 void (*edit)(PlayerSettings&, float)) {
        if (!toggle) return;
        toggle->onValueChanged += [self, edit](bool on) {
            if (self) self->Change(edit, on ? 1.0f : 0.0f);
        };
    };
    onToggle(soundToggle, [](PlayerSettings& s, float v) { s.soundOn = v != 0; });
    onToggle(cameraShakeToggle, [](PlayerSettings& s, float v) { s.cameraShake = v != 0; });
    onToggle(hapticsToggle, [](PlayerSettings& s, float v) { s.haptics = v != 0; });
    onToggle(damageNumbersToggle, [](PlayerSettings& s, float v) { s.damageNumbers = v != 0; });
    // Of the two caps only the one switched on speaks: the other one's switching off follows.
    onToggle(lowFrameRateToggle, [](PlayerSettings& s, float v) {
        if (v != 0) s.frameRateCap = PlayerSettings::kLowFrameRate;
    });
    onToggle(highFrameRateToggle, [](PlayerSettings& s, float v) {
        if (v != 0) s.frameRateCap = PlayerSettings::kHighFrameRate;
    });
    if (volumeDownButton)
        volumeDownButton->onClick += [self] {
            if (self) self->StepVolume(-self->volumeStep);
        };
    if (volumeUpButton)
        volumeUpButton->onClick += [self] {
            if (self) self->StepVolume(self->volumeStep);
        };
    if (closeButton)
        closeButton->onClick += [self] {
            if (self) self->Close();
        };
    controller_ = Quillmere::BaseGameController::gameController;
    if (controller_) controller_->onGameInitEnd.AddListener(this, &UI_Settings::ApplyStored);
}

void UI_Settings::Start() {
    ApplyStored();
}

void UI_Settings::OnDestroy() {
    if (controller_) controller_->onGameInitEnd.RemoveListener(this, &UI_Settings::ApplyStored);
}

void UI_Settings::ApplyStored() {
    current_ = PlayerSettings::Load();
    current_.Apply();
}

void UI_Settings::Open(std::string_view closeText) {
    current_ = PlayerSettings::Load();
    if (closeLabel) closeLabel->SetText(closeText);
    // Coming on, a toggle group makes sure one of its toggles is on, and says so: that is the
    // screen settling, not the player choosing.
    showing_ = true;
    if (screen) screen->SetActive(true);
    showing_ = false;
    Show();
}

void UI_Settings::Close() {
    if (!IsOpen()) return;
    if (screen) screen->SetActive(false);
    onClosed.Invoke();
}

bool UI_Settings::IsOpen() const {
    return screen && screen->activeInHierarchy();
}

void UI_Settings::Change(void (*edit)(PlayerSettings&, float), float value) {
    if (showing_ || !IsOpen()) return;
    PlayerSettings changed = current_;
    edit(changed, value);
    if (changed == current_) return;
    current_ = changed;
    current_.Save();
    current_.Apply();
    Show();
}

void UI_Settings::StepVolume(float by) {
    // Whole steps, so that ten presses down from full reach silence exactly.
    const float steps = std::round(engine::Mathf::Clamp01(current_.soundVolume + by) / volumeStep);
    const float volume = engine::Mathf::Clamp01(steps * volumeStep);
    Change([](PlayerSettings& s, float v) { s.soundVolume = v; }, volume);
}

void UI_Settings::Show() {
    showing_ = true;
    const auto set = [](engine::Ref<Quillmere::SmartToggle>& toggle, bool on) {
        if (toggle) toggle->SetIsOnWithoutNotify(on);
    };
    set(soundToggle, current_.soundOn);
    set(cameraShakeToggle, current_.cameraShake);
    set(hapticsToggle, current_.haptics);
    set(damageNumbersToggle, current_.damageNumbers);
    set(lowFrameRateToggle, current_.frameRateCap == PlayerSettings::kLowFrameRate);
    set(highFrameRateToggle, current_.frameRateCap == PlayerSettings::kHighFrameRate);
    if (volumeFill) volumeFill->SetFillAmount(current_.soundVolume);
    if (volumeText) {
        char text[8];
        std::snprintf(text, sizeof text, "%d%%",
                      static_cast<int>(std::lround(current_.soundVolume * 100)));
        volumeText->SetText(text);
    }
    // Silence shows on the volume too: the bar dims while sound is off.
    if (volumeFill) volumeFill->SetColor(current_.soundOn ? volumeColor : mutedColor);
    showing_ = false;
}
