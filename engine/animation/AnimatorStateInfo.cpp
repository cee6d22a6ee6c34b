/*
 * Compares a name with the reported state by id; id 0 matches nothing.
 */
#include "engine/animation/AnimatorStateInfo.h"

#include "engine/animation/Animator.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    return shortNameHash != 0 && Animator::StringToHash(name) == shortNameHash;
}

}  // namespace engine
