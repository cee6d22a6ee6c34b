/*
 * Holds an on/off value and keeps its graphic and its group in step with it. Clicks and submits go
 * through InternalToggle to Set, where every later change of the value is made. Set stores the
 * value, lets the group switch the others off or refuse, then fades the graphic and raises the
 * event. The group hears from a toggle only while it is active and enabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {
namespace {
constexpr float kFadeDuration = 0.1f;
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) g->RegisterToggle(*this);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::Start() {
    PlayEffect(true);
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    PlayEffect(true);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
    group_ = group;
    // A disabled toggle just remembers its group; OnEnable registers it later.
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool on, bool sendCallback) {
    if (isOn_ == on) return;
    isOn_ = on;
    // isOn_ is stored before this, so AnyTogglesOn already counts the new value. The others
    // therefore find one toggle on and can go off when NotifyToggleOn calls their Set.
    if (ToggleGroup* g = group_.get(); g && isActiveAndEnabled()) {
        // The last toggle on in a group that must keep one stays on.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->NotifyToggleOn(*this, sendCallback);
        }
    }
    PlayEffect(toggleTransition_ == ToggleTransition::None);
    if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) {
    InternalToggle();
}

void Toggle::PlayEffect(bool instant) {
    Graphic* g = graphic_.get();
    if (!g) return;
    g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : kFadeDuration, true);
}

}  // namespace engine
