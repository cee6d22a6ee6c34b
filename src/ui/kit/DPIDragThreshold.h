#pragma once
// Scales the event system's drag threshold with the screen's pixel density, so that a drag
// needs the same distance under the finger on every phone: the base threshold is meant for 160
// dots per inch, and denser screens get proportionally more pixels, never fewer than the base.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

namespace Quillmere {

class DPIDragThreshold : public engine::Behaviour {
public:
    engine::Ref<engine::EventSystem> eventSystem;
    int baseDragThreshold = 5;
    float dpiScalar = 0.0f;

    void Start() override { UpdateNow(); }
    void UpdateNow();
};

}  // namespace Quillmere
