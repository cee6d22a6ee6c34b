#include "src/tutorial/Tutorial.h"

#include "engine/animation/Animator.h"
#include "src/game/AnimatorExtension.h"

Tutorial* Tutorial::i = nullptr;

void Tutorial::Awake() {
    if (!i) i = this;
}

void Tutorial::OnDestroy() {
    if (i == this) i = nullptr;
}

bool Tutorial::CanAutoAttack() const {
    if (transitioning) return false;
    return isDone || phase > 1;
}

bool Tutorial::CheckDaskInput(const engine::Vector3& dir, engine::Vector3& newDir) {
    return Gate(0, p1Dir, p1DirTreshold, dir, newDir);
}

bool Tutorial::CheckDashAttackInput(const engine::Vector3& dir, engine::Vector3& newDir) {
    return Gate(1, p2Dir, p2DirTreshold, dir, newDir);
}

bool Tutorial::Gate(int from, const engine::Vector3& taught, float threshold,
                    const engine::Vector3& dir, engine::Vector3& newDir) {
    newDir = dir;
    if (transitioning) return false;
    if (isDone) return true;
    if (phase != from) return false;
    if (engine::Vector3::Dot(dir, taught) < threshold) return false;
    phase = from + 1;
    transitioning = true;
    if (tutorialHandAnimator)
        Quillmere::AnimatorExtension::SetTrigger(*tutorialHandAnimator, hideParam);
    newDir = taught;
    return true;
}

bool Tutorial::AllowsDodge(const engine::Vector3& dir, engine::Vector3& newDir) {
    if (i) return i->CheckDaskInput(dir, newDir);
    newDir = dir;
    return true;
}

bool Tutorial::AllowsDashAttack(const engine::Vector3& dir, engine::Vector3& newDir) {
    if (i) return i->CheckDashAttackInput(dir, newDir);
    newDir = dir;
    return true;
}
