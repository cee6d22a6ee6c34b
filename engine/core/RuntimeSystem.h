#pragma once
// Engine modules that step with the frame (physics, animation, rendering, input) plug into the
// runtime as systems and are called at their place in the frame order.

namespace engine {

class Scene;

class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    // Before anything else in a frame: platform events and input.
    virtual void OnFrameStart() {}
    // Once per fixed step, after FixedUpdate: the physics step and its contact callbacks.
    virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
    // After Update and the routines.
    virtual void OnAnimate(float /*deltaTime*/) {}
    // After LateUpdate.
    virtual void OnRender() {}
    // Before a scene's objects are destroyed, and after a new scene has woken.
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
};

}  // namespace engine
