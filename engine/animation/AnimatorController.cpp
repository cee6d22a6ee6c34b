/*
 * Builds the description that animators play: parameters, states and the transitions open from any
 * state. Names become ids through Animator::StringToHash as they are added, and lookups compare
 * the ids alone. Entries are only appended here, so an index keeps its meaning; animators hold
 * their parameter values and current state by these indices.
 */
#include "engine/animation/AnimatorController.h"

#include <cassert>
#include <string>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"

namespace engine {

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

// An id already in use, by the same name or by another with an equal hash, adds nothing: the
// caller gets the existing entry, which keeps its type.
AnimatorControllerParameter& AnimatorController::AddParameter(
    std::string_view name, AnimatorControllerParameterType type) {
    const int hash = Animator::StringToHash(name);
    if (const int existing = FindParameter(hash); existing >= 0) {
        AnimatorControllerParameter& p = parameters_[static_cast<std::size_t>(existing)];
        Debug::LogError(
            "Controller '" + name_ + "': parameter '" + std::string(name) +
            (p.name() == name ? "' is declared twice" : "' has the same id as '" + p.name() + "'") +
            "; the first declaration stays");
        return p;
    }
    return parameters_.emplace_back(std::string(name), hash, type);
}

AnimatorControllerParameter& AnimatorController::AddFloat(std::string_view name,
                                                          float defaultValue) {
    AnimatorControllerParameter& p = AddParameter(name, AnimatorControllerParameterType::Float);
    p.defaultFloat = defaultValue;
    return p;
}

AnimatorControllerParameter& AnimatorController::AddInteger(std::string_view name,
                                                            int defaultValue) {
    AnimatorControllerParameter& p = AddParameter(name, AnimatorControllerParameterType::Int);
    p.defaultInt = defaultValue;
    return p;
}

AnimatorControllerParameter& AnimatorController::AddBool(std::string_view name, bool defaultValue) {
    AnimatorControllerParameter& p = AddParameter(name, AnimatorControllerParameterType::Bool);
    p.defaultBool = defaultValue;
    return p;
}

AnimatorControllerParameter& AnimatorController::AddTrigger(std::string_view name) {
    return AddParameter(name, AnimatorControllerParameterType::Trigger);
}

// The index found is also the parameter's slot in each animator's values_; -1 means there is none.
int AnimatorController::FindParameter(int nameHash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].nameHash() == nameHash) return static_cast<int>(i);
    }
    return -1;
}

// For an id already in use the existing state is returned with its own clip, and the motion passed
// in is dropped.
AnimatorState& AnimatorController::AddState(std::string_view name,
                                            std::shared_ptr<const AnimationClip> motion) {
    const int hash = Animator::StringToHash(name);
    if (AnimatorState* existing = FindState(hash)) {
        Debug::LogError("Controller '" + name_ + "': state '" + std::string(name) +
                        (existing->name() == name
                             ? "' exists already"
                             : "' has the same id as '" + existing->name() + "'") +
                        "; the first one stays");
        return *existing;
    }
    // The size before appending is the new state's index, 0 for the first. Owns and StateAt rely
    // on index and position being the same.
    return states_.emplace_back(*this, static_cast<int>(states_.size()), std::string(name), hash,
                                std::move(motion));
}

const AnimatorState* AnimatorController::FindState(int nameHash) const {
    for (const AnimatorState& s : states_) {
        if (s.nameHash() == nameHash) return &s;
    }
    return nullptr;
}

AnimatorState* AnimatorController::FindState(int nameHash) {
    for (AnimatorState& s : states_) {
        if (s.nameHash() == nameHash) return &s;
    }
    return nullptr;
}

void AnimatorController::SetDefaultState(const AnimatorState& state) {
    assert(Owns(state) && "SetDefaultState: the state belongs to another controller");
    // Only the index is kept, so a state of another controller would select whichever state has
    // that position here.
    defaultState_ = state.index();
}

const AnimatorState* AnimatorController::defaultState() const {
    // With null, CatchUp leaves the current state at -1 and Animate does nothing until a state is
    // added.
    if (states_.empty()) return nullptr;
    return &states_[static_cast<std::size_t>(defaultState_)];
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(
    const AnimatorState& destination) {
    assert(Owns(destination) &&
           "AddAnyStateTransition: the destination belongs to another controller");
    // The order of adding is the priority, as Animator::TryTransitions takes the first that holds.
    return anyStateTransitions_.emplace_back(*this, nullptr, destination);
}

bool AnimatorController::Owns(const AnimatorState& state) const {
    const auto i = static_cast<std::size_t>(state.index());
    // The index alone is not enough: state 0 of another controller is in range too, but has a
    // different address.
    return i < states_.size() && &states_[i] == &state;
}

}  // namespace engine
