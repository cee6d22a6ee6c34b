#pragma once
// The engine's own calls into the runtime, made by GameObject, Component, Behaviour, Object and
// Transform: creation, waking and enabling, destruction, prefab instances, the scene that
// survives loads, and the routine scheduler. Game code reaches all of this through those classes.

#include "engine/core/Runtime.h"

namespace engine {

struct Quaternion;
struct Vector3;

namespace detail {

class RoutineScheduler;

class RuntimeAccess {
public:
    static void OnObjectCreated(Runtime& rt, GameObject& go, Transform* parent) {
        rt.OnObjectCreated(go, parent);
    }
    static void OnComponentAdded(Runtime& rt, Component& c) { rt.OnComponentAdded(c); }
    static void RefreshHierarchy(Runtime& rt, GameObject& root) { rt.RefreshHierarchy(root); }
    static void Refresh(Runtime& rt, Component& c) { rt.Refresh(c); }
    static void QueueDestroy(Runtime& rt, Object& object, float delay) {
        rt.QueueDestroy(object, delay);
    }
    static void DestroyObjectImmediate(Runtime& rt, GameObject& go) {
        rt.DestroyObjectImmediate(go);
    }
    static void DestroyComponentImmediate(Runtime& rt, Component& c) {
        rt.DestroyComponentImmediate(c);
    }
    static GameObject* InstantiatePrefab(Runtime& rt, const std::string& name, Transform* parent,
                                         const Vector3* position, const Quaternion* rotation) {
        return rt.InstantiatePrefab(name, parent, position, rotation);
    }
    static void MoveToPersistentScene(Runtime& rt, GameObject& root) {
        rt.MoveToPersistentScene(root);
    }
    static RoutineScheduler& scheduler(Runtime& rt) { return *rt.scheduler_; }
};

}  // namespace detail
}  // namespace engine
