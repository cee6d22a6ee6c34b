#pragma once
// A smart button that also clicks again and again while it is held down: the first hold step
// after the press only marks it, and the repeats come faster each time, from triggerInterval
// down by intervalDecrease to triggerMinimumInterval. With the defaults the repeats follow after
// 0.15, 0.10 and 0.05 seconds and then every 0.02 seconds; each still has to pass the core's
// block, so with its half-second delay at most one repeat in half a second clicks.

#include <memory>

#include "engine/ui/PointerEventData.h"
#include "src/ui/kit/SmartButton.h"

namespace Quillmere {

class SmartButtonHoldable : public SmartButton {
public:
    float triggerInterval = 0.2f;
    float intervalDecrease = 0.05f;
    float triggerMinimumInterval = 0.02f;
    float lastTrigger = 0.0f;
    float currentInterval = 0.2f;
    bool isPressing = false;
    bool isFirstPressDone = false;

    void Awake() override;
    // A button switched off mid-press would otherwise resume repeating when it comes back
    // without a finger on it.
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // The press the repeats are clicked with; null while nothing is held.
    const engine::PointerEventData* storedEvent() const { return storedEvent_.get(); }

private:
    void ResetState();
    void Store(const engine::PointerEventData& eventData);

    std::unique_ptr<engine::PointerEventData> storedEvent_;
};

}  // namespace Quillmere
