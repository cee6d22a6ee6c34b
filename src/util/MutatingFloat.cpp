#include "src/util/MutatingFloat.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Quillmere {

float MutatingFloat::Draw() const {
    return engine::Mathf::Lerp(value, range.GetRandom(), mutation);
}

float MutatingFloat::Mutate() {
    value = Draw();
    return value;
}

float MutatingFloat::MutateGoal() {
    newValue = Draw();
    return newValue;
}

float MutatingFloat::MutateOverTime() {
    // A not-a-number goal never equals the value, and moving towards it would run off for ever.
    if (value == newValue || std::isnan(newValue)) MutateGoal();
    value = engine::Mathf::MoveTowards(value, newValue, engine::Time::deltaTime() * speed);
    return value;
}

}  // namespace Quillmere
