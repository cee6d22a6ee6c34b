#pragma once
// A move of the warrior (the dodge, and the dash under its attack): how far, how long, and how
// the path is covered over time.

#include "engine/math/AnimationCurve.h"
#include "src/player/StaminaSetting.h"

class MovementSettings : public StaminaSetting {
public:
    float movementDistance = 0;
    float movementDuration = 0;
    // Move progress 0..1 to the fraction of the path covered.
    engine::AnimationCurve movementCurve;
};
