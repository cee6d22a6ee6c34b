/*
 * Builds, attaches, clears and turns scene objects through the engine's calls. Both ways of
 * instantiating end in one helper that sets the layer and then resets the local transform, and
 * attaching an existing object follows the same order after the change of parent. Clearing
 * children works in two phases: the children go first, then the object and its ancestors are told,
 * so a handler runs when the children are already switched off. No state is kept between calls.
 */
#include "src/util/UtilityExtensions.h"

#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "src/util/DevLog.h"

namespace Quillmere {

namespace {

constexpr const char* LOG_CATEGORY = "Utility";

// Shared last step of the Instantiate overloads. The null check lets a failed instantiation pass
// through to the caller instead of being dereferenced here.
engine::GameObject* Place(engine::GameObject* instance, int layer,
                          const engine::Vector3& localPosition) {
    if (!instance) return nullptr;
    instance->SetLayer(layer);
    UtilityExtensions::ResetTransform(instance->transform(), localPosition);
    return instance;
}

}  // namespace

engine::GameObject* UtilityExtensions::Instantiate(const engine::Prefab& prefab,
                                                   engine::Transform* parent, int layer,
                                                   const engine::Vector3& localPosition) {
    return Place(engine::Object::Instantiate(prefab, parent), layer, localPosition);
}

engine::GameObject* UtilityExtensions::Instantiate(const engine::GameObject& original,
                                                   engine::Transform* parent, int layer,
                                                   const engine::Vector3& localPosition) {
    return Place(engine::Object::Instantiate(original, parent), layer, localPosition);
}

engine::GameObject* UtilityExtensions::InstantiateSmart(const engine::Prefab& prefab,
                                                        const engine::Component& parent,
                                                        const engine::Vector3& localPosition) {
    return Instantiate(prefab, &parent.transform(), parent.gameObject().layer(), localPosition);
}

engine::GameObject* UtilityExtensions::InstantiateSmart(const engine::GameObject& original,
                                                        const engine::Component& parent,
                                                        const engine::Vector3& localPosition) {
    return Instantiate(original, &parent.transform(), parent.gameObject().layer(), localPosition);
}

void UtilityExtensions::SetParent(engine::Transform& t, engine::Transform* parent, int layer,
                                  const engine::Vector3& localPosition) {
    // The reset has to follow the change of parent. Local values set earlier would be recomputed
    // by this call, which keeps the world placement, and the object would not end up at
    // localPosition under its new parent.
    t.SetParent(parent, true);
    t.gameObject().SetLayer(layer);
    ResetTransform(t, localPosition);
}

void UtilityExtensions::ResetTransform(engine::Transform& t, const engine::Vector3& localPosition,
                                       const engine::Quaternion& localRotation,
                                       const engine::Vector3& localScale) {
    t.SetLocalPosition(localPosition);
    t.SetLocalRotation(localRotation);
    t.SetLocalScale(localScale);
}

void UtilityExtensions::DestroyChildren(engine::Component* component, bool immediate) {
    if (!component) {
        DevLog::LogError(LOG_CATEGORY, "Behaviour null, cannot release children");
        return;
    }
    engine::Transform& transform = component->transform();
    // Counting down keeps the indexes still to be visited valid, whether a destroyed child leaves
    // the list at once or stays in it until the end of the frame.
    for (int i = transform.childCount() - 1; i >= 0; --i) {
        engine::GameObject& child = transform.GetChild(i).gameObject();
        // A child whose destruction is deferred still exists for the rest of the frame; switching
        // it off first takes it out of play at once.
        child.SetActive(false);
        Destroy(&child, immediate);
    }
    // The chain is gathered first, so that a handler that changes the hierarchy cannot disturb
    // the walk; objects a handler destroyed are skipped.
    std::vector<engine::Ref<engine::GameObject>> chain;
    for (engine::GameObject* go = &component->gameObject(); go; go = go->parent())
        chain.emplace_back(go);
    for (const engine::Ref<engine::GameObject>& go : chain) {
        if (go) engine::Messages::Send(*go, "OnChildrenDestroyed");
    }
}

void UtilityExtensions::Destroy(engine::Object* obj, bool immediate) {
    if (immediate) {
        engine::Object::DestroyImmediate(obj);
    } else {
        engine::Object::Destroy(obj);
    }
}

void UtilityExtensions::LookAtHorizontal(engine::Transform& t, const engine::Transform& target) {
    LookAtHorizontal(t, target.position());
}

// From (0, 2, 0) a target at (3, 9, 4) is looked at as (3, 2, 4). A target straight above or below
// gives the object's own position, and so no direction to turn to.
void UtilityExtensions::LookAtHorizontal(engine::Transform& t, const engine::Vector3& target) {
    t.LookAt(engine::Vector3(target.x, t.position().y, target.z));
}

// The whole rotation is replaced, so an earlier tilt about x or y is lost, and the difference in z
// is ignored. A point one unit right and one up gives 45 degrees, a point straight to the left
// 180.
void UtilityExtensions::LookAt2D(engine::Transform& t, const engine::Vector3& worldPos) {
    const engine::Vector3 toTarget = worldPos - t.position();
    const float angle = engine::Mathf::Atan2(toTarget.y, toTarget.x) * engine::Mathf::Rad2Deg;
    t.SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
}

// The range check comes before the shift, since shifting a 32-bit value by 32 or more, or by a
// negative count, is undefined. Unsigned values keep bit 31 usable. Mask 10 holds layers 1 and 3:
// layer 3 tests 10 & 8 and is in, layer 2 tests 10 & 4 and is not.
bool UtilityExtensions::IsInLayerMask(int mask, int layer) {
    if (layer < 0 || layer > 31) return false;
    return (static_cast<unsigned>(mask) & (1u << static_cast<unsigned>(layer))) != 0;
}

}  // namespace Quillmere
