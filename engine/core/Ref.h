#pragma once
// Ref<T>: a handle to a scene object that reads null once the object is destroyed. Cheap to copy
// (a pointer and a slot); checking it costs one table lookup.

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Bind(object); }
    Ref(T& object) { Bind(&object); }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Bind(other.get()); }

    T* get() const {
        return ptr_ && detail::HandleTable::Alive(index_, generation_) ? ptr_ : nullptr;
    }
    // The object as the engine sees it, for code that knows T only by name (a layer below T's):
    // it can still reach the object through a base it does know.
    Object* object() const { return detail::HandleTable::Get(index_, generation_); }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }

    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    // Takes T* (not const T*) so that it is an exact match and wins over the built-in comparison
    // reached through the conversion to T*.
    friend bool operator==(const Ref& a, T* b) { return a.get() == b; }

private:
    void Bind(T* object) {
        if (!object) return;
        const Object* base;
        if constexpr (std::is_base_of_v<Object, T>) {
            base = object;
        } else {
            base = dynamic_cast<const Object*>(object);
        }
        if (!base) return;
        ptr_ = object;
        index_ = base->handleIndex();
        generation_ = base->handleGeneration();
    }

    T* ptr_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine

template <typename T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const { return std::hash<T*>()(r.get()); }
};
