#pragma once
// The base of components that turn requests (TInfo: where a hit landed, how hard) into effects
// on a control (TControl: a particle system, a sound source). effectTransform is where the
// effect plays, the control's own transform unless the scene set-up names another.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Quillmere {

template <typename TControl, typename TInfo>
class EffectStarter : public engine::Behaviour {
public:
    engine::Ref<TControl> control;
    engine::Ref<engine::Transform> effectTransform;

    void Awake() override {
        if (!effectTransform && control) effectTransform = &control->transform();
    }

    virtual void Queue(TInfo hitInfo) = 0;
};

}  // namespace Quillmere
