#pragma once
// What an animator reports about a state it plays.

#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    int shortNameHash = 0;  // the state name's id; 0 when no state plays
    // Time in the state divided by the clip's length: it keeps counting past 1, so its whole
    // part counts the loops played.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds
    float speed = 0.0f;   // the state's speed with its multiplier
    bool loop = false;

    bool IsName(std::string_view name) const;
};

}  // namespace engine
