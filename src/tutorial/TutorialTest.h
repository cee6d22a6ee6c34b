#pragma once
// For trying a hand out in a scene: the hand shows while this component is on and hides when it
// is switched off.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class TutorialHand;

class TutorialTest : public engine::Behaviour {
public:
    engine::Ref<TutorialHand> testHand;

    void OnEnable() override;
    void OnDisable() override;
};
