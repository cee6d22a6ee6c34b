#pragma once
// One test of a transition on a parameter. `If` holds for a bool that is true or a trigger that
// is set, `IfNot` for a bool that is false; `Greater` and `Less` compare a float or an int with
// the threshold, `Equals` and `NotEqual` an int.

#include <string>

namespace engine {

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    std::string parameter;
    // The parameter's index in the controller; -1 for a condition that was refused when added,
    // which never holds.
    int parameterIndex = -1;
};

}  // namespace engine
