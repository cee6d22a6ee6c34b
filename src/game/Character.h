#pragma once
// Sits on a character model beside its Animator and relays the events placed in the model's
// clips: the moment an attack's blow lands, and the footsteps.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace Quillmere {

class Character : public engine::Behaviour {
public:
    engine::Event<> onAutoAttackAnimation;
    engine::Event<> onStepLeft;
    engine::Event<> onStepRight;

    void OnAutoAttackAnimation() { onAutoAttackAnimation.Invoke(); }
    void OnStepLeft() { onStepLeft.Invoke(); }
    void OnStepRight() { onStepRight.Invoke(); }

    // Registers the three operations under their own names, the names the clips' events call.
    void Awake() override;
};

}  // namespace Quillmere
