/*
 * Resolves what a state refers to while the controller is being set up. A speed multiplier is
 * looked up by name through the controller once and kept as an index, so the parameter has to be
 * declared before it is named here. Transitions are built in place in the state's own deque.
 */
#include "engine/animation/AnimatorState.h"

#include <cassert>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Debug.h"

namespace engine {

AnimatorState::AnimatorState(AnimatorController& controller, int index, std::string name,
                             int nameHash, std::shared_ptr<const AnimationClip> clip)
    : motion(std::move(clip)),
      controller_(&controller),
      index_(index),
      name_(std::move(name)),
      nameHash_(nameHash) {}

void AnimatorState::SetSpeedParameter(std::string_view parameter) {
    // Cleared first, so an empty name or a rejected one also drops a multiplier set earlier.
    speedParameterIndex_ = -1;
    if (parameter.empty()) return;
    const int index = controller_->FindParameter(Animator::StringToHash(parameter));
    if (index < 0 || controller_->parameters()[static_cast<std::size_t>(index)].type() !=
                         AnimatorControllerParameterType::Float) {
        Debug::LogError("Controller '" + controller_->name() + "', state '" + name_ +
                        "': the speed multiplier '" + std::string(parameter) +
                        "' is not a declared float parameter; the state plays without one");
        return;
    }
    speedParameterIndex_ = index;
}

AnimatorStateTransition& AnimatorState::AddTransition(const AnimatorState& destination) {
    assert(controller_->Owns(destination) &&
           "AddTransition: the destination belongs to another controller");
    // Growing a deque at its end leaves references to its elements valid, so callers can keep
    // configuring earlier transitions while adding more.
    return transitions_.emplace_back(*controller_, this, destination);
}

}  // namespace engine
