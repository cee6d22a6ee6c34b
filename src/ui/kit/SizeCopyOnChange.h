#pragma once
// Makes another rectangle follow this one's size: when this object's rectangle changes size, a
// routine copies its width and/or height (plus `add`) onto `copyTo` in the next two frames, after
// the layout has settled. Changes that come while it runs extend it, up to two more frames.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace Quillmere {

class SizeCopyOnChange : public engine::Behaviour,
                         public engine::IRectTransformDimensionsChangeHandler {
public:
    engine::Ref<engine::RectTransform> copyTo;
    bool copyHeight = false;
    bool copyWidth = false;
    // Added to each copied side.
    engine::Vector2 add = engine::Vector2::zero;
    // Frames of copying still to come.
    int run = 0;

    void OnEnable() override { StopRunning(); }
    void OnDisable() override { StopRunning(); }
    void StopRunning();
    bool IsRunning() const { return routine_.isRunning(); }

    void OnRectTransformDimensionsChange() override;
    // Copies the size now.
    void UpdateLayout();

private:
    engine::Routine Run();

    engine::Ref<engine::RectTransform> rect_;
    engine::Coroutine routine_;
    bool nudging_ = false;
};

}  // namespace Quillmere
