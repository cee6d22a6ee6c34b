#include "src/ui/kit/SizeCopyOnChange.h"

#include "engine/ui/Canvas.h"

namespace Quillmere {

using Axis = engine::RectTransform::Axis;

void SizeCopyOnChange::StopRunning() {
    StopCoroutine(routine_);
    run = 0;
}

void SizeCopyOnChange::OnRectTransformDimensionsChange() {
    // The nudge below is this component's own doing, not a change to copy.
    if (nudging_ || !isActiveAndEnabled()) return;
    if (routine_.isRunning()) {
        if (run < 2) ++run;
        return;
    }
    run = 2;
    routine_ = StartCoroutine(Run());
}

engine::Routine SizeCopyOnChange::Run() {
    co_await engine::NextFrame();
    while (run > 0) {
        UpdateLayout();
        --run;
        co_await engine::NextFrame();
    }
}

void SizeCopyOnChange::UpdateLayout() {
    engine::Canvas::ForceUpdateCanvases();
    if (!rect_) rect_ = dynamic_cast<engine::RectTransform*>(&transform());
    engine::RectTransform* own = rect_.get();
    engine::RectTransform* target = copyTo.get();
    if (!own || !target || !(copyWidth || copyHeight)) return;
    const engine::Vector2 size = own->rect().size();
    // A nudge of the width makes whatever lays this rectangle out compute it again.
    nudging_ = true;
    own->SetSizeWithCurrentAnchors(Axis::Horizontal, size.x + 0.1f);
    own->SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    nudging_ = false;
    // `add` goes on the copied sides only: on a side that is kept it would pile up with every
    // copy.
    if (copyWidth) target->SetSizeWithCurrentAnchors(Axis::Horizontal, size.x + add.x);
    if (copyHeight) target->SetSizeWithCurrentAnchors(Axis::Vertical, size.y + add.y);
}

}  // namespace Quillmere
