#pragma once
// A button that refuses a click that comes too soon after the last one it took (see SmartCore),
// and reports its state changes through its core. A double tap therefore clicks once.

#include "engine/ui/Button.h"
#include "src/ui/kit/SmartCore.h"

namespace Quillmere {

class SmartButton : public engine::Button {
public:
    SmartCore core;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    SmartCore::BlockResult BlockInteraction(float length) { return core.BlockInteraction(length); }

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
};

}  // namespace Quillmere
