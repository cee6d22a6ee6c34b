#pragma once
// Moves its object under `parent`, keeping its world placement, every time it is enabled (an
// object built somewhere convenient that must live elsewhere in the scene).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Quillmere {

class SetParent : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> parent;

    void OnEnable() override { transform().SetParent(parent.get(), true); }
};

}  // namespace Quillmere
