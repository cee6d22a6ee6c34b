#pragma once
// Turns a transform (its own by default) by an angle about `axis`, or to look along a direction,
// for events that carry an angle or a direction (a compass needle, an aim marker).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Quillmere {

class RotateMe : public engine::Component {
public:
    engine::Ref<engine::Transform> rotate;
    engine::Vector3 axis = engine::Vector3::up;

    void Awake() override {
        if (!rotate) rotate = &transform();
    }
    // Local rotation: `angle` degrees about `axis`.
    void SetAngle(float angle);
    // World rotation: looking along `look`.
    void SetLookdir(const engine::Vector3& look);

private:
    engine::Transform& Rotated() { return rotate ? *rotate : transform(); }
};

}  // namespace Quillmere
