/*
 * Stores the new value before raising the event; a max of 200 with a current of 50 sends 0.25.
 */
#include "src/ui/kit/UITimer.h"

#include "engine/math/Mathf.h"

namespace Quillmere {

void UITimer::SetMax(float value) {
    max = value;
    onLerpChange.Invoke(LerpValue());
}

void UITimer::SetCurrent(float value) {
    current = value;
    onLerpChange.Invoke(LerpValue());
}

float UITimer::LerpValue() const {
    return engine::Mathf::InverseLerp(0.0f, max, current);
}

}  // namespace Quillmere
