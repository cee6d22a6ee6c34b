#pragma once
// Base of everything that lives in a scene, and the handle table behind Ref<T>: a slot per live
// object with a generation that moves on when the object dies, so a stale handle reads null.

#include <cstdint>
#include <string>

namespace engine {

class Object;
class GameObject;
class Component;
class Transform;
class Prefab;
struct Vector3;
struct Quaternion;

namespace detail {

class HandleTable {
public:
    static std::uint32_t Acquire(Object* object, std::uint32_t& generation);
    static void Release(std::uint32_t index);
    // Inline: every Ref read goes through it, many times a frame.
    static bool Alive(std::uint32_t index, std::uint32_t generation) {
        return index != 0 && index < size_ && slots_[index].generation == generation &&
               slots_[index].object != nullptr;
    }
    // The live object in the slot, or null.
    static Object* Get(std::uint32_t index, std::uint32_t generation) {
        return Alive(index, generation) ? slots_[index].object : nullptr;
    }

    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t nextFree = 0;
    };

private:
    // A view of the table's storage, kept up to date by Acquire. Plain values, so they are set
    // before any constructor runs and a handle checked during static start-up reads null.
    static inline const Slot* slots_ = nullptr;
    static inline std::uint32_t size_ = 0;
};

}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const = 0;
    // Unique for the life of the process; never reused.
    std::int64_t GetInstanceID() const { return instanceId_; }

    std::uint32_t handleIndex() const { return handleIndex_; }
    std::uint32_t handleGeneration() const { return handleGeneration_; }

    // A prefab instance, built by the prefab's registered builder, with the prefab's exact name.
    // An unknown prefab logs an error and gives null.
    static GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    static GameObject* Instantiate(const Prefab& prefab, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);
    // A new instance of the prefab that `original` was built from (its state is not copied).
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

    // Destroys at the end of the frame (after `delay` seconds of game time when given). Null,
    // already destroyed or already pending: nothing happens.
    static void Destroy(Object* object, float delay = 0.0f);
    static void Destroy(Object& object, float delay = 0.0f) { Destroy(&object, delay); }
    // Destroys at once, with the object's OnDisable and OnDestroy callbacks.
    static void DestroyImmediate(Object* object);
    static void DestroyImmediate(Object& object) { DestroyImmediate(&object); }
    // Keeps the object's whole hierarchy alive across scene loads.
    static void DontDestroyOnLoad(Object& object);

    // The first T on an object of a loaded scene (defined with GameObject).
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false);

private:
    std::int64_t instanceId_;
    std::uint32_t handleIndex_ = 0;
    std::uint32_t handleGeneration_ = 0;
};

}  // namespace engine
