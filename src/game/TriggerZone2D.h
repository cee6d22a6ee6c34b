#pragma once
// TriggerZone's twin for 2D contacts (the XY plane): keeps the 2D colliders inside it, in the
// order they entered (see BasicTriggerZone).

#include "src/game/BasicTriggerZone.h"
#include "src/game/Events.h"

namespace Quillmere {

class TriggerZone2D : public BasicTriggerZone<engine::Collider2D> {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override { Enter(other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Exit(other); }
};

}  // namespace Quillmere
