#pragma once
// Turns its canvas scaler's reference layout with the screen: 720x1280 on a tall screen,
// 1280x720 on a wide one. A modal panel laid out for a phone then keeps its size on a turned
// phone or a landscape window instead of shrinking to the portrait layout's height.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasScaler;
}

namespace content {

class OrientedReference : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasScaler> scaler;

    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    int landscape_ = -1;  // unknown until first applied
};

}  // namespace content
