#pragma once
// Gives its object a uniformly random world rotation, at start-up when atStart (debris that
// should not all lie the same way) or whenever RotateNow is called.

#include "engine/core/Behaviour.h"

namespace Quillmere {

class RandomRotation : public engine::Behaviour {
public:
    bool atStart = false;

    void Start() override {
        if (atStart) RotateNow();
    }
    void RotateNow();
};

}  // namespace Quillmere
