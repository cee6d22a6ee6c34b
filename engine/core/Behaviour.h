#pragma once
// The base of scripted components: an enabled switch, the per-frame callbacks and step routines.

#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

namespace detail {
class RoutineScheduler;
}

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isEnabledSelf() const override { return enabled_; }
    Behaviour* AsBehaviour() override { return this; }
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Runs the routine at once up to its first wait. On an inactive object, or on one being
    // destroyed, nothing runs: the refusal is logged and the handle is empty.
    Coroutine StartCoroutine(Routine routine);
    // Stops the routine; a handle of another owner, or one already ended, is left alone.
    void StopCoroutine(Coroutine& routine);
    void StopAllCoroutines();
    int runningCoroutineCount() const { return static_cast<int>(routines_.size()); }

    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}

    // Which per-frame callbacks the concrete type overrides; set by AddComponent.
    enum StepMask : unsigned { kFixed = 1, kUpdate = 2, kLate = 4 };
    unsigned stepMask() const { return stepMask_; }

protected:
    Behaviour() = default;

private:
    friend class GameObject;
    friend class Runtime;
    friend class detail::RoutineScheduler;

    bool enabled_ = true;
    bool started_ = false;
    bool startQueued_ = false;
    unsigned stepMask_ = kFixed | kUpdate | kLate;
    int stepSlots_[3] = {-1, -1, -1};
    std::vector<detail::RoutineState*> routines_;
};

namespace detail {

// A type overrides a callback when naming it through the type does not give Behaviour's own
// member. A callback declared private is out of reach here and counts as overridden.
#define QUILL_OVERRIDES_STEP(T, fn)                                                    \
    [] {                                                                               \
        if constexpr (requires { &T::fn; })                                            \
            return !std::is_same_v<decltype(&T::fn), void (::engine::Behaviour::*)()>; \
        else                                                                           \
            return true;                                                               \
    }()

template <typename T>
constexpr unsigned StepMaskOf() {
    unsigned mask = 0;
    if (QUILL_OVERRIDES_STEP(T, FixedUpdate)) mask |= Behaviour::kFixed;
    if (QUILL_OVERRIDES_STEP(T, Update)) mask |= Behaviour::kUpdate;
    if (QUILL_OVERRIDES_STEP(T, LateUpdate)) mask |= Behaviour::kLate;
    return mask;
}

#undef QUILL_OVERRIDES_STEP

}  // namespace detail

}  // namespace engine
