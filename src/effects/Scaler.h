#pragma once
// Scales its object to offset + baseScale * scale for events carrying a float. SetScale also
// hides and shows the object first, so that what plays on showing (a pop, a sound) plays again.

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Quillmere {

class Scaler : public engine::Component {
public:
    engine::Vector3 baseScale = engine::Vector3::one;
    engine::Vector3 offset = engine::Vector3::zero;

    void SetScale(float scale);
    void SetScaleNoVis(float scale);
};

}  // namespace Quillmere
