#pragma once
// A hand that taps: it raises onPress every pressDelay seconds of scaled time while its object is
// on, in every state, and follows its target as any hand does.

#include "src/tutorial/TutorialHand.h"

class TutorialHandPress : public TutorialHand {
public:
    float pressDelay = 0.5f;

private:
    float delayCurrent = 0;

public:
    void OnEnable() override;
    void Update() override;
};
