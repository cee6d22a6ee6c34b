#pragma once
// Shows its object at a point (a marker bound to an event that carries the position).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Quillmere {

class ShowMe : public engine::Component {
public:
    void ShowAt(const engine::Vector3& position) {
        transform().SetPosition(position);
        gameObject().SetActive(true);
    }
};

}  // namespace Quillmere
