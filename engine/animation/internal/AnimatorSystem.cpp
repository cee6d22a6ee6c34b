/*
 * Steps the registered animators by index. Each one's systemSlot_ mirrors its place in the list,
 * so removal needs no search; it leaves a null hole, which Compact closes at once or, during a
 * step, after the loop.
 */
#include "engine/animation/internal/AnimatorSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"

namespace engine {

void AnimatorSystem::Add(Animator& animator) {
    if (animator.systemSlot_ >= 0) return;
    animator.systemSlot_ = static_cast<int>(animators_.size());
    animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    const int slot = animator.systemSlot_;
    if (slot < 0) return;
    animators_[static_cast<std::size_t>(slot)] = nullptr;
    animator.systemSlot_ = -1;
    holes_ = true;
    if (!animating_) Compact();
}

int AnimatorSystem::animatorCount() const {
    return static_cast<int>(
        std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimatorSystem::OnAnimate(float deltaTime) {
    animating_ = true;
    // Animators enabled by an event handler land beyond the count and start next frame.
    const std::size_t count = animators_.size();
    // Indices rather than iterators, because an Add from inside Animate may reallocate the vector.
    for (std::size_t i = 0; i < count; ++i) {
        if (Animator* a = animators_[i]) a->Animate(deltaTime);
    }
    animating_ = false;
    if (holes_) Compact();
}

void AnimatorSystem::Compact() {
    std::size_t out = 0;
    // Writing never overtakes reading, as `out` grows only on live entries: [A, null, B] becomes
    // [A, B], and B's slot goes from 2 to 1.
    for (Animator* a : animators_) {
        if (!a) continue;
        a->systemSlot_ = static_cast<int>(out);
        animators_[out++] = a;
    }
    animators_.resize(out);
    holes_ = false;
}

}  // namespace engine
