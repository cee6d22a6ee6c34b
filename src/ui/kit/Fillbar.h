#pragma once
// A bar whose fill image shows a fraction from 0 to 1, set at once or eased toward (animSpeed of
// fill per second), with an optional text of the values it stands for ("{0} / {1}").
//
// SetFill reports whether the goal changed: asking again for the goal an animation already runs
// toward does nothing and answers false, so a caller can tell a real change from a repeat.

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "src/ui/kit/SetTextCore.h"

namespace Quillmere {

class Fillbar : public engine::Behaviour {
public:
    engine::Ref<SetTextCore> txtElement;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Image> fill;
    bool animate = false;
    float animSpeed = 3.0f;
    std::string format = "{0} / {1}";
    float currentGoal = -1.0f;
    float currentLerp = -1.0f;

    bool SetFill(float lerp, bool animateRequested);
    // The fraction of `current` between `min` and `max`, clamped to [0, 1].
    bool SetFill(std::uint32_t current, std::uint32_t min, std::uint32_t max,
                 bool animateRequested);
    bool SetFill(std::uint32_t current, std::uint32_t max, bool animateRequested) {
        return SetFill(current, 0u, max, animateRequested);
    }
    // As SetFill; the text shows `format` with (current, max) when that changed the goal, and
    // also when the values are new though their fraction is not (50 / 100 after 25 / 50).
    void SetFillAndText(std::uint32_t current, std::uint32_t min, std::uint32_t max,
                        bool animateRequested);
    void SetFillAndText(std::uint32_t current, std::uint32_t max, bool animateRequested) {
        SetFillAndText(current, 0u, max, animateRequested);
    }
    void SetFormat(std::string newFormat) { format = std::move(newFormat); }

    float CurrentGoal() const { return currentGoal; }
    bool IsAnimating() const { return animation_.isRunning(); }

    // Stops easing; the fill stays where it got to.
    void OnDisable() override;
    // Eases on toward a goal it was stopped short of, which asking for the same goal again
    // would not do.
    void OnEnable() override;

private:
    void ShowFill(float amount);
    engine::Routine Animate();

    engine::Coroutine animation_;
    std::string text_;
    bool textShown_ = false;
    std::uint32_t shownCurrent_ = 0;
    std::uint32_t shownMax_ = 0;
};

}  // namespace Quillmere
