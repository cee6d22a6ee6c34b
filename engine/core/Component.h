#pragma once
// A part of a game object. Components get the lifecycle callbacks the engine sends to every
// component (creation, enable, disable, destruction and the application's signals); the ones that
// also step every frame derive from Behaviour.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Runtime;
class Collider;
class Collider2D;

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const override;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // Lifecycle callbacks. Public so that the engine can tell at AddComponent which per-frame
    // callbacks a type overrides; game code never calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Trigger contacts, sent after the physics step to every component of both objects, enabled
    // or not.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    // Sent to every component of an object whose layer changed, for those that keep a copy of it
    // where their system reads it each frame.
    virtual void OnLayerChanged() {}

    // Components without an enabled switch count as enabled.
    virtual bool isEnabledSelf() const { return true; }
    virtual class Behaviour* AsBehaviour() { return nullptr; }

    bool isAwake() const { return awoken_; }
    bool isDestroying() const { return destroying_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroying_ = false;
    bool destroyPending_ = false;
};

}  // namespace engine
