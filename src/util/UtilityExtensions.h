#pragma once
// Scene-object helpers: switching objects on and off, finding or adding components, making and
// attaching objects with a clean local transform, clearing children, and layer masks.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Quillmere {

class UtilityExtensions {
public:
    static void Show(engine::GameObject& obj) { obj.SetActive(true); }
    static void Show(engine::GameObject& obj, bool active) { obj.SetActive(active); }
    static void Hide(engine::GameObject& obj) { obj.SetActive(false); }
    static void Show(engine::Component& c) { Show(c.gameObject()); }
    static void Show(engine::Component& c, bool active) { Show(c.gameObject(), active); }
    static void Hide(engine::Component& c) { Hide(c.gameObject()); }

    // The object's own switch, and whether it is active in the hierarchy.
    static bool IsVisibleLocal(const engine::Component& c) { return c.gameObject().activeSelf(); }
    static bool IsVisible(const engine::Component& c) { return c.gameObject().activeInHierarchy(); }

    template <typename T>
    static T& GetOrCreateComponent(engine::GameObject& obj) {
        if (T* found = obj.GetComponent<T>()) return *found;
        return obj.AddComponent<T>();
    }
    template <typename T>
    static T& GetOrCreateComponent(engine::Component& c) {
        return GetOrCreateComponent<T>(c.gameObject());
    }

    // `check` when it still holds a live component; otherwise the object's T (added when missing
    // and `create`), remembered in `check`.
    template <typename T>
    static T* GetComponentSmart(engine::GameObject& obj, engine::Ref<T>& check, bool create) {
        if (check) return check.get();
        T* found = obj.GetComponent<T>();
        if (!found && create) found = &obj.AddComponent<T>();
        check = found;
        return found;
    }
    template <typename T>
    static T* GetComponentSmart(engine::Component& c, engine::Ref<T>& check, bool create) {
        return GetComponentSmart<T>(c.gameObject(), check, create);
    }

    // The T of each direct child that has one, in child order.
    template <typename T>
    static std::vector<T*> GetComponentsInImmediateChildren(const engine::Transform& transform) {
        std::vector<T*> found;
        for (int i = 0; i < transform.childCount(); ++i) {
            if (T* t = transform.GetChild(i).GetComponent<T>()) found.push_back(t);
        }
        return found;
    }

    // A new instance under `parent`, on `layer`, with its local transform reset (at
    // `localPosition`). Null, as the engine's Instantiate gives it, when there is nothing to copy.
    static engine::GameObject* Instantiate(
        const engine::Prefab& prefab, engine::Transform* parent, int layer,
        const engine::Vector3& localPosition = engine::Vector3::zero);
    static engine::GameObject* Instantiate(
        const engine::GameObject& original, engine::Transform* parent, int layer,
        const engine::Vector3& localPosition = engine::Vector3::zero);
    // The same under the parent component's transform, on its object's layer.
    static engine::GameObject* InstantiateSmart(
        const engine::Prefab& prefab, const engine::Component& parent,
        const engine::Vector3& localPosition = engine::Vector3::zero);
    static engine::GameObject* InstantiateSmart(
        const engine::GameObject& original, const engine::Component& parent,
        const engine::Vector3& localPosition = engine::Vector3::zero);

    // Attaches keeping the world placement, sets the layer, then resets the local transform.
    static void SetParent(engine::Transform& t, engine::Transform* parent, int layer,
                          const engine::Vector3& localPosition = engine::Vector3::zero);
    static void ResetTransform(
        engine::Transform& t, const engine::Vector3& localPosition = engine::Vector3::zero,
        const engine::Quaternion& localRotation = engine::Quaternion::identity,
        const engine::Vector3& localScale = engine::Vector3::one);

    // Switches off and destroys every child of the component's object, last first (at once when
    // `immediate`, else at the end of the frame), then sends the message "OnChildrenDestroyed" to
    // that object and each of its ancestors (objects without a handler are passed by). A null
    // component is logged and ignored.
    static void DestroyChildren(engine::Component* component, bool immediate = false);
    static void Destroy(engine::Object* obj, bool immediate);

    // Turns `t` towards the target seen at `t`'s own height, so that it only yaws.
    static void LookAtHorizontal(engine::Transform& t, const engine::Transform& target);
    static void LookAtHorizontal(engine::Transform& t, const engine::Vector3& target);
    // Turns `t` about the world forward axis so that its right axis points at `worldPos` in the
    // XY plane.
    static void LookAt2D(engine::Transform& t, const engine::Vector3& worldPos);

    // False for a layer outside 0..31.
    static bool IsInLayerMask(int mask, int layer);
    static bool IsInLayerMask(int mask, const engine::GameObject& obj) {
        return IsInLayerMask(mask, obj.layer());
    }
};

}  // namespace Quillmere
