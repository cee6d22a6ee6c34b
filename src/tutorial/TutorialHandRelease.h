#pragma once
// A hand that lets go: it raises onRelease every releaseInterval seconds of scaled time while its
// object is on, in every state, and follows its target as any hand does.

#include "engine/core/Event.h"
#include "src/tutorial/TutorialHand.h"

class TutorialHandRelease : public TutorialHand {
public:
    float releaseInterval = 0.5f;
    engine::Event<> onRelease;

private:
    float releaseIntervalTimer = 0;

public:
    void OnEnable() override;
    void Update() override;
};
