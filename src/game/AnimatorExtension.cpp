/*
 * Hands each call on to the animator with the id stored in the parameter, so no name is looked up
 * or hashed here. The parameter must have its name set first, because the id is read as it stands.
 */
#include "src/game/AnimatorExtension.h"

#include "engine/animation/Animator.h"
#include "src/game/AnimatorParameter.h"

namespace Quillmere {

void AnimatorExtension::SetFloat(engine::Animator& anim, const AnimatorParameter& param,
                                 float value) {
    // The hash is taken when the name is set, so a renamed parameter needs no change here.
    anim.SetFloat(param.parameterHash, value);
}

void AnimatorExtension::SetInteger(engine::Animator& anim, const AnimatorParameter& param,
                                   int value) {
    anim.SetInteger(param.parameterHash, value);
}

void AnimatorExtension::SetBool(engine::Animator& anim, const AnimatorParameter& param,
                                bool value) {
    anim.SetBool(param.parameterHash, value);
}

void AnimatorExtension::SetTrigger(engine::Animator& anim, const AnimatorParameter& param) {
    anim.SetTrigger(param.parameterHash);
}

void AnimatorExtension::ResetTrigger(engine::Animator& anim, const AnimatorParameter& param) {
    anim.ResetTrigger(param.parameterHash);
}

}  // namespace Quillmere
