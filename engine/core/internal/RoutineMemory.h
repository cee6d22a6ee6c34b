#pragma once
// Memory for step routines: their coroutine frames and the states the scheduler keeps. A game
// starts routines every frame (an attack's charge, a number's fade), and each would otherwise
// cost two heap allocations; blocks are given back to a free list of their size class instead, so
// once a scene has run for a while starting a routine allocates nothing.
//
// One free list per thread, since routines run on the thread of their runtime. Blocks above the
// largest class, and every block under AddressSanitizer (which must see each frame's lifetime),
// go straight to the heap.

#include <cstddef>

namespace engine::detail {

class RoutineMemory {
public:
    static void* Allocate(std::size_t size);
    // `size` is the size given to Allocate.
    static void Release(void* block, std::size_t size) noexcept;
};

// A standard allocator over RoutineMemory, for std::allocate_shared.
template <typename T>
struct RoutineAllocator {
    using value_type = T;
    RoutineAllocator() = default;
    template <typename U>
    RoutineAllocator(const RoutineAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(RoutineMemory::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { RoutineMemory::Release(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const RoutineAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine::detail
