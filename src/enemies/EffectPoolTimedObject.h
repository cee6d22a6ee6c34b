#pragma once
// A short-lived effect handed out by an EffectPool: once shown it gives itself back to its pool
// after `time` seconds. Animating it again before then starts the count over.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class EffectPool;

class EffectPoolTimedObject : public engine::Behaviour {
public:
    float time = 3;
    // The pool that handed it out; set by the pool each time.
    engine::Ref<EffectPool> parent;

    virtual void Animate();
    virtual void Animate(float time);
    // Back to the pool. Without a pool (one placed by hand, or a pool that is gone) it hides
    // itself, so that it does not linger on screen.
    virtual void Release();

    bool IsAnimating() const { return isAnimating.isRunning(); }

protected:
    virtual engine::Routine _ReleaseAfter(float time);

    engine::Coroutine isAnimating;
};
