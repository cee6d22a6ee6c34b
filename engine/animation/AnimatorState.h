#pragma once
// A state of a controller: the clip it plays (none is a state that just waits, one second long),
// its playback speed, optionally multiplied by a float parameter, and its transitions out.

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorStateTransition.h"

namespace engine {

class AnimatorController;

class AnimatorState {
public:
    AnimatorState(AnimatorController& controller, int index, std::string name, int nameHash,
                  std::shared_ptr<const AnimationClip> motion);

    const std::string& name() const { return name_; }
    int nameHash() const { return nameHash_; }
    // Position in the controller's states.
    int index() const { return index_; }

    std::shared_ptr<const AnimationClip> motion;
    // Negative speeds (of the state, its multiplier or the animator) hold the state where it is.
    float speed = 1.0f;

    // Names the float parameter that multiplies `speed`; empty names none. Anything but a
    // declared float parameter is logged and leaves the state without a multiplier.
    void SetSpeedParameter(std::string_view parameter);
    // The multiplier's index among the controller's parameters, or -1.
    int speedParameterIndex() const { return speedParameterIndex_; }

    // Transitions are tried in the order added. The destination must be a state of the same
    // controller.
    AnimatorStateTransition& AddTransition(const AnimatorState& destination);
    const std::deque<AnimatorStateTransition>& transitions() const { return transitions_; }

private:
    AnimatorController* controller_;
    int index_;
    std::string name_;
    int nameHash_;
    int speedParameterIndex_ = -1;
    std::deque<AnimatorStateTransition> transitions_;
};

}  // namespace engine
