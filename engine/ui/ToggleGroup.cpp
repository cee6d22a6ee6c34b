/*
 * Tracks registered toggles through references that can go empty and enforces exclusivity by
 * calling back into them. Toggle::Set calls NotifyToggleOn, which switches every other toggle off
 * through that toggle's own Set. Those calls ask AnyTogglesOn in turn, so the toggle that went on
 * must already hold its new value.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Compact() {
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    Compact();
    for (const Ref<Toggle>& t : toggles_) {
        if (t.get() == &toggle) return;
    }
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    Compact();
    // By index: a listener of a toggle may add toggles to the group or take them out.
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i].get();
        // Compact ran once before the loop, so a reference emptied by a listener is still
        // possible.
        if (!t || t == &toggle) continue;
        if (sendCallback) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

void ToggleGroup::ActiveToggles(std::vector<Toggle*>& out) const {
    out.clear();
    for (const Ref<Toggle>& t : toggles_) {
        if (t && t->isOn()) out.push_back(t.get());
    }
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const Ref<Toggle>& t : toggles_) {
        if (t && t->isOn()) return t.get();
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff_;
    // Toggle::Set would otherwise turn the last toggle straight back on.
    allowSwitchOff_ = true;
    Compact();
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        if (Toggle* t = toggles_[i].get()) {
            if (sendCallback) {
                t->SetIsOn(false);
            } else {
                t->SetIsOnWithoutNotify(false);
            }
        }
    }
    allowSwitchOff_ = allowed;
}

void ToggleGroup::EnsureValidState() {
    Compact();
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty()) {
        toggles_.front()->SetIsOn(true);
        // Set skips the group for an inactive toggle, so the group is told here as well.
        NotifyToggleOn(*toggles_.front());
    }
    // With several on, the earliest registered wins: if the second and third are on, the third
    // goes off.
    if (Toggle* first = GetFirstActiveToggle()) NotifyToggleOn(*first);
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::OnEnable() {
    EnsureValidState();
}

}  // namespace engine
