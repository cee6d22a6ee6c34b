/*
 * Adds conditions to a transition, checking each against the controller's declared parameters as
 * it is added. The name is resolved to an index here, so a parameter must be declared before a
 * condition names it. A mismatch is logged with the transition's source and destination, and the
 * condition is stored all the same.
 */
#include "engine/animation/AnimatorStateTransition.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorState.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {

// If also accepts triggers, while IfNot takes bools alone. Equality is kept to ints, so a float
// can be compared with Greater and Less but not with Equals.
bool Fits(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
    using Mode = AnimatorConditionMode;
    using Type = AnimatorControllerParameterType;
    switch (mode) {
        case Mode::If:
            return type == Type::Bool || type == Type::Trigger;
        case Mode::IfNot:
            return type == Type::Bool;
        case Mode::Greater:
        case Mode::Less:
            return type == Type::Float || type == Type::Int;
        case Mode::Equals:
        case Mode::NotEqual:
            return type == Type::Int;
    }
    return false;
}

}  // namespace

AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode,
                                                               float threshold,
                                                               std::string_view parameter) {
    // Index -1 marks a condition that never holds; it is replaced below only when the parameter
    // exists and its type fits.
    AnimatorCondition condition{mode, threshold, std::string(parameter), -1};
    const int index = controller_->FindParameter(Animator::StringToHash(parameter));
    const std::string where = "Controller '" + controller_->name() + "', transition " +
                              (source_ ? "'" + source_->name() + "'" : std::string("any state")) +
                              " -> '" + destination_->name() + "': ";
    if (index < 0) {
        Debug::LogError(where + "no parameter '" + condition.parameter +
                        "' is declared; the condition never holds");
    } else if (!Fits(mode, controller_->parameters()[static_cast<std::size_t>(index)].type())) {
        Debug::LogError(where + "parameter '" + condition.parameter +
                        "' cannot be tested that way; the condition never holds");
    } else {
        condition.parameterIndex = index;
    }
    // A failed condition is kept on purpose: without it the transition would have one condition
    // fewer and could be taken too easily, or at once if it had no other.
    conditions_.push_back(std::move(condition));
    return *this;
}

}  // namespace engine
