/*
 * Gives each scene object its instance id and handle slot, and passes requests to create, destroy
 * or keep objects on to the current runtime. The constructor takes a slot and the destructor gives
 * it back, so a Ref bound in between stops matching once the object is gone. Freed slots form a
 * chain that starts at freeHead and runs through nextFree, with 0 as its end.
 */
#include "engine/core/Object.h"

#include <cassert>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/internal/RuntimeAccess.h"

namespace engine {
namespace detail {
namespace {

using Slot = HandleTable::Slot;

// Slot 0 stays unused so that a zero handle is always null.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}
std::uint32_t freeHead = 0;

}  // namespace

std::uint32_t HandleTable::Acquire(Object* object, std::uint32_t& generation) {
    auto& slots = Slots();
    std::uint32_t index;
    if (freeHead != 0) {
        index = freeHead;
        freeHead = slots[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
        // Growing may move the storage, so the view that Alive and Get read is refreshed here.
        // Reusing a freed slot moves nothing and needs no refresh.
        slots_ = slots.data();
        size_ = static_cast<std::uint32_t>(slots.size());
    }
    slots[index].object = object;
    generation = slots[index].generation;
    return index;
}

void HandleTable::Release(std::uint32_t index) {
    auto& slots = Slots();
    assert(index != 0 && index < slots.size());
    Slot& s = slots[index];
    s.object = nullptr;
    // A handle that holds slot 5 with generation 1 goes stale when the slot moves on to 2, even
    // after another object takes slot 5. The counter wraps to 1, so no slot ever carries
    // generation 0.
    if (++s.generation == 0) s.generation = 1;
    s.nextFree = freeHead;
    freeHead = index;
}

}  // namespace detail

Object::Object() {
    static std::int64_t nextId = 0;
    instanceId_ = ++nextId;
    handleIndex_ = detail::HandleTable::Acquire(this, handleGeneration_);
}

Object::~Object() {
    detail::HandleTable::Release(handleIndex_);
}

GameObject* Object::Instantiate(const Prefab& prefab, Transform* parent) {
    return detail::RuntimeAccess::InstantiatePrefab(Runtime::Current(), prefab.name(), parent,
                                                    nullptr, nullptr);
}

GameObject* Object::Instantiate(const Prefab& prefab, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    // The pointers mark the placement as given; the other overloads pass null, which leaves the
    // root where the builder put it.
    return detail::RuntimeAccess::InstantiatePrefab(Runtime::Current(), prefab.name(), parent,
                                                    &position, &rotation);
}

GameObject* Object::Instantiate(const GameObject& original, Transform* parent) {
    if (original.prefabName().empty()) {
        Debug::LogError("Cannot instantiate a copy of '" + original.name() +
                        "': it was not built from a prefab");
        return nullptr;
    }
    return detail::RuntimeAccess::InstantiatePrefab(Runtime::Current(), original.prefabName(),
                                                    parent, nullptr, nullptr);
}

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    detail::RuntimeAccess::QueueDestroy(Runtime::Current(), *object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    Runtime& rt = Runtime::Current();
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        detail::RuntimeAccess::DestroyObjectImmediate(rt, *go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        detail::RuntimeAccess::DestroyComponentImmediate(rt, *c);
    }
}

void Object::DontDestroyOnLoad(Object& object) {
    GameObject* go = dynamic_cast<GameObject*>(&object);
    if (!go) {
        // A component stands for the game object it sits on.
        if (auto* c = dynamic_cast<Component*>(&object)) go = &c->gameObject();
    }
    if (go) detail::RuntimeAccess::MoveToPersistentScene(Runtime::Current(), *go);
}

}  // namespace engine
