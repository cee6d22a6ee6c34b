#pragma once
// A way out of a state (or out of any state) into a destination. It is taken when every
// condition holds and, with an exit time, on the frame the source state's normalised time
// reaches it; a transition without conditions or exit time is taken at once. A duration above 0
// cross-fades into the destination over that many seconds of animator time.

#include <string_view>
#include <vector>

#include "engine/animation/AnimatorCondition.h"

namespace engine {

class AnimatorController;
class AnimatorState;

class AnimatorStateTransition {
public:
    AnimatorStateTransition(AnimatorController& controller, const AnimatorState* source,
                            const AnimatorState& destination)
        : controller_(&controller), source_(source), destination_(&destination) {}

    // Normalised time of the source state. On a looping state an exit time below 1 comes round
    // once a loop (at 0.5, 1.5, 2.5, ...); otherwise it holds from the moment it is reached.
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;  // seconds of cross-fade
    float offset = 0.0f;    // normalised time the destination starts at
    // For transitions from any state: whether the transition may restart the state it leads to.
    bool canTransitionToSelf = true;

    // A condition on a parameter the controller does not declare, or of a kind the parameter's
    // type has no meaning for, is logged and never holds.
    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold,
                                          std::string_view parameter);
    const std::vector<AnimatorCondition>& conditions() const { return conditions_; }

    // Null for a transition from any state.
    const AnimatorState* sourceState() const { return source_; }
    const AnimatorState& destinationState() const { return *destination_; }

private:
    AnimatorController* controller_;
    const AnimatorState* source_;
    const AnimatorState* destination_;
    std::vector<AnimatorCondition> conditions_;
};

}  // namespace engine
