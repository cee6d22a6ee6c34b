#include "engine/core/internal/RoutineMemory.h"

#include <new>

#include "engine/core/Routine.h"

namespace engine::detail {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // blocks up to 2 KiB
// Blocks kept per class: enough for every routine of a large wave to end at once; the rest go
// back to the heap.
constexpr int kKeptPerClass = 2048;

struct FreeBlock {
    FreeBlock* next;
};

// Plain pointers and counts only, so that nothing runs at thread exit: a routine that ends
// during teardown can still give its block back.
struct FreeLists {
    FreeBlock* head[kClasses];
    int count[kClasses];
};

thread_local FreeLists freeLists{};

std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* RoutineMemory::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size == 0 ? 1 : size);
    if (!kPooled || c >= kClasses) return ::operator new(size);
    if (FreeBlock* block = freeLists.head[c]) {
        freeLists.head[c] = block->next;
        --freeLists.count[c];
        return block;
    }
    return ::operator new((c + 1) * kGranule);
}

void RoutineMemory::Release(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size == 0 ? 1 : size);
    if (!kPooled || c >= kClasses || freeLists.count[c] >= kKeptPerClass) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = freeLists.head[c];
    freeLists.head[c] = free;
    ++freeLists.count[c];
}

void* AllocateRoutineFrame(std::size_t size) {
    return RoutineMemory::Allocate(size);
}

void ReleaseRoutineFrame(void* frame, std::size_t size) noexcept {
    RoutineMemory::Release(frame, size);
}

}  // namespace engine::detail
