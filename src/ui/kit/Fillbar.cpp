#include "src/ui/kit/Fillbar.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "src/util/Format.h"

namespace Quillmere {

bool Fillbar::SetFill(float lerp, bool animateRequested) {
    if (animateRequested) {
        if (engine::Mathf::Approximately(lerp, currentGoal)) return false;
        currentGoal = lerp;
        // A bar that is not running cannot ease: its routine would be refused and the goal never
        // reached, so it shows the goal at once instead.
        if (animate && isActiveAndEnabled()) {
            if (!animation_.isRunning()) animation_ = StartCoroutine(Animate());
            return true;
        }
    } else {
        currentGoal = lerp;
    }
    currentLerp = lerp;
    ShowFill(lerp);
    return true;
}

bool Fillbar::SetFill(std::uint32_t current, std::uint32_t min, std::uint32_t max,
                      bool animateRequested) {
    const double span = static_cast<double>(max) - static_cast<double>(min);
    const double t = span != 0.0 ? (static_cast<double>(current) - min) / span : 0.0;
    return SetFill(static_cast<float>(std::clamp(t, 0.0, 1.0)), animateRequested);
}

void Fillbar::SetFillAndText(std::uint32_t current, std::uint32_t min, std::uint32_t max,
                             bool animateRequested) {
    const bool changed = SetFill(current, min, max, animateRequested);
    const bool sameValues = textShown_ && current == shownCurrent_ && max == shownMax_;
    if ((!changed && sameValues) || !txtElement) return;
    textShown_ = true;
    shownCurrent_ = current;
    shownMax_ = max;
    text_.clear();
    FormatTo(text_, std::string_view(format), current, max);
    txtElement->SetTextNoFormat(text_);
}

void Fillbar::OnDisable() {
    StopCoroutine(animation_);
}

void Fillbar::OnEnable() {
    if (!animate || engine::Mathf::Approximately(currentLerp, currentGoal)) return;
    if (!animation_.isRunning()) animation_ = StartCoroutine(Animate());
}

void Fillbar::ShowFill(float amount) {
    if (fill) fill->SetFillAmount(amount);
}

engine::Routine Fillbar::Animate() {
    while (!engine::Mathf::Approximately(currentLerp, currentGoal)) {
        currentLerp = engine::Mathf::MoveTowards(currentLerp, currentGoal,
                                                 animSpeed * engine::Time::deltaTime());
        ShowFill(currentLerp);
        co_await engine::NextFrame();
    }
}

}  // namespace Quillmere
