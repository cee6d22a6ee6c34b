/*
 * Lets callers pass a named parameter value where the animator itself takes a bare integer id.
 */
#pragma once
// Sets an animator's parameters through AnimatorParameter values, by their stored ids.

namespace engine {
// Forward declarations are enough while both types appear only as references.
class Animator;
}

namespace Quillmere {

class AnimatorParameter;

class AnimatorExtension {
public:
    // Deleted because the class only groups static functions.
    AnimatorExtension() = delete;

    static void SetFloat(engine::Animator& anim, const AnimatorParameter& param, float value);
    static void SetInteger(engine::Animator& anim, const AnimatorParameter& param, int value);
    static void SetBool(engine::Animator& anim, const AnimatorParameter& param, bool value);
    static void SetTrigger(engine::Animator& anim, const AnimatorParameter& param);
    static void ResetTrigger(engine::Animator& anim, const AnimatorParameter& param);
};

}  // namespace Quillmere
