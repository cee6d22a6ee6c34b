#pragma once
// A state machine that animators play: declared parameters, states with clips, transitions
// between them and from any state. Content builds one per kind of character and shares it,
// immutable, between every animator that plays it; each animator keeps its own parameter values
// and playback state. Building allocates; playing only reads.
//
//   auto c = std::make_shared<AnimatorController>("Warrior");
//   c->AddTrigger("Attack");
//   AnimatorState& idle = c->AddState("Idle", idleClip);
//   AnimatorState& attack = c->AddState("Attack", attackClip);
//   idle.AddTransition(attack).AddCondition(AnimatorConditionMode::If, 0, "Attack");
//   AnimatorStateTransition& back = attack.AddTransition(idle);
//   back.hasExitTime = true;
//   back.duration = 0.1f;

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorControllerParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorStateTransition.h"

namespace engine {

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "AnimatorController");
    // States and transitions point into their controller, so it stays where it was built.
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    const std::string& name() const { return name_; }

    // A name that is declared already (or whose id another name has) is logged, and the
    // parameter declared first is returned unchanged.
    AnimatorControllerParameter& AddParameter(std::string_view name,
                                              AnimatorControllerParameterType type);
    AnimatorControllerParameter& AddFloat(std::string_view name, float defaultValue = 0.0f);
    AnimatorControllerParameter& AddInteger(std::string_view name, int defaultValue = 0);
    AnimatorControllerParameter& AddBool(std::string_view name, bool defaultValue = false);
    AnimatorControllerParameter& AddTrigger(std::string_view name);
    const std::deque<AnimatorControllerParameter>& parameters() const { return parameters_; }
    // Index of the parameter with this id, or -1.
    int FindParameter(int nameHash) const;

    // The first state added is the default one until SetDefaultState says otherwise. A name in
    // use is logged and the existing state is returned.
    AnimatorState& AddState(std::string_view name,
                            std::shared_ptr<const AnimationClip> motion = nullptr);
    const std::deque<AnimatorState>& states() const { return states_; }
    const AnimatorState* FindState(int nameHash) const;
    AnimatorState* FindState(int nameHash);
    void SetDefaultState(const AnimatorState& state);
    const AnimatorState* defaultState() const;

    // Tried before the current state's own transitions, in the order added.
    AnimatorStateTransition& AddAnyStateTransition(const AnimatorState& destination);
    const std::deque<AnimatorStateTransition>& anyStateTransitions() const {
        return anyStateTransitions_;
    }

    bool Owns(const AnimatorState& state) const;

private:
    std::string name_;
    std::deque<AnimatorControllerParameter> parameters_;
    std::deque<AnimatorState> states_;
    std::deque<AnimatorStateTransition> anyStateTransitions_;
    int defaultState_ = 0;
};

}  // namespace engine
