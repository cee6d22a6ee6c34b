#pragma once
// A toggle that refuses a click that comes too soon after the last one it took (see SmartCore),
// and reports its state changes through its core. A double tap therefore flips it once.

#include "engine/ui/Toggle.h"
#include "src/ui/kit/SmartCore.h"

namespace Quillmere {

class SmartToggle : public engine::Toggle {
public:
    SmartCore core;

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
};

}  // namespace Quillmere
