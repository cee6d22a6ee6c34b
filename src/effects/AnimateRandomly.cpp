/*
 * Runs one coroutine that blends the object from its spawn values to a randomly drawn goal.
 * Animate takes the spawn values from the transform and Init from its caller; both then go through
 * StartMotion, which replaces a motion already under way. Motion reports to the manager, if there
 * is one, and hides the object if asked.
 */
#include "src/effects/AnimateRandomly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/effects/TimedObjectsManager.h"

namespace Quillmere {

using engine::Vector3;

void AnimateRandomly::OnEnable() {
    if (autoStart) Animate();
}

void AnimateRandomly::OnDisable() {
    // An object still active here means that only the component was switched off, so the object
    // has yet to be hidden.
    if (hideWhenDone && gameObject().activeInHierarchy()) gameObject().SetActive(false);
}

void AnimateRandomly::Animate() {
    if (!isActiveAndEnabled()) {
        gameObject().SetActive(true);
        SetEnabled(true);
    }
    const engine::Transform& t = transform();
    spawnPosition_ = t.localPosition();
    spawnRotation_ = t.localEulerAngles();
    spawnScale_ = t.localScale();
    StartMotion();
}

void AnimateRandomly::Init(TimedObjectsManager& tom, const Vector3& pos, const Vector3& rot,
                           const Vector3& scale) {
    myManager_ = &tom;
    spawnPosition_ = pos;
    spawnRotation_ = rot;
    spawnScale_ = scale;
    StartMotion();
}

void AnimateRandomly::StartMotion() {
    // Stopped first, so that two motions never write to the same transform.
    StopCoroutine(motion_);
    if (!gameObject().activeInHierarchy()) return;
    motion_ = StartCoroutine(Motion());
}

engine::Routine AnimateRandomly::Motion() {
    float timer = 0.0f;
    // A single draw serves all three axes, so the goal is a uniform scale: 1.5 gives (1.5, 1.5,
    // 1.5), whatever the spawn scale was.
    const Vector3 goalScale = Vector3::one * scaling.GetRandom();
    Vector3 goalRotation = spawnRotation_;
    if (doRotations) {
        goalRotation.x += rotation.GetRandom();
        goalRotation.y += rotation.GetRandom();
        goalRotation.z += rotation.GetRandom();
    }
    Vector3 goalPosition = spawnPosition_;
    if (doPositions) {
        goalPosition.x += distanceX.GetRandom();
        goalPosition.y += distanceY.GetRandom();
        goalPosition.z += distanceZ.GetRandom();
    }
    engine::Transform& t = transform();
    while (true) {
        // Tested before the step, so the frame that passes 1 is still drawn and the end comes a
        // frame later. With speed 2 and frames of 0.25 s the timer goes 0.5, 1.0, 1.5, and the
        // fourth pass finishes.
        if (timer > 1.0f) {
            if (TimedObjectsManager* manager = myManager_.get()) manager->Done(*this);
            if (hideWhenDone) gameObject().SetActive(false);
            co_return;
        }
        timer += engine::Time::deltaTime() * speed;
        const float k = curve.Evaluate(timer);
        if (doPositions) {
            const Vector3 p = Vector3::Lerp(spawnPosition_, goalPosition, k);
            if (useLocalPosition) {
                t.SetLocalPosition(p);
            } else {
                t.SetPosition(p);
            }
        }
        if (doRotations) t.SetLocalEulerAngles(Vector3::Lerp(spawnRotation_, goalRotation, k));
        if (doScaling) t.SetLocalScale(Vector3::Lerp(spawnScale_, goalScale, k));
        co_await engine::NextFrame();
    }
}

}  // namespace Quillmere
