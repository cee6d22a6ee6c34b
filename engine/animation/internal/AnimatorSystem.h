#pragma once
// Steps every enabled animator in the runtime's animation phase. An animator joins when it is
// enabled and leaves when it is disabled or destroyed; one that joins during the phase waits
// for the next frame.

#include <vector>

#include "engine/core/RuntimeSystem.h"

namespace engine {

class Animator;

class AnimatorSystem : public RuntimeSystem {
public:
    void Add(Animator& animator);
    void Remove(Animator& animator);
    int animatorCount() const;

    void OnAnimate(float deltaTime) override;

private:
    void Compact();

    std::vector<Animator*> animators_;
    bool holes_ = false;
    bool animating_ = false;
};

}  // namespace engine
