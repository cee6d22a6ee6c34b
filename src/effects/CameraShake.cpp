/*
 * Shake stores a request and draws a first direction; LateUpdate then advances two clocks, the
 * elapsed time for the fade and the phase within a wobble, and turns them into an offset. Each
 * write to the transform goes through Apply, which remembers what it added and where that left the
 * object.
 */
#include "src/effects/CameraShake.h"

#include <cmath>

#include "engine/camera/CameraRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace Quillmere {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

void CameraShake::Awake() {
    rig_ = gameObject().GetComponentInParent<engine::CameraRig>();
}

bool CameraShake::Allowed() const {
    const engine::CameraRig* rig = rig_.get();
    // Without a rig nothing forbids a shake.
    return !rig || rig->shakesAllowed();
}

void CameraShake::Shake(const ShakeData& data) {
    if (!Allowed()) return;
    data_ = data;
    // A duration of zero or less never reaches the division by shakeDuration in LateUpdate. Such a
    // request still replaces a running shake, whose offset is taken off at the end of this method.
    shaking_ = data.shakeDuration > 0.0f && data.shakeAmount != 0.0f;
    elapsed_ = 0.0f;
    phase_ = 0.0f;
    // The first wobble sets out from where the camera is at rest.
    angle_ = engine::Random::Range(0.0f, 360.0f);
    from_ = Vector2::zero;
    to_ = {std::cos(angle_ * Mathf::Deg2Rad), std::sin(angle_ * Mathf::Deg2Rad)};
    if (!shaking_) Apply(Vector3::zero);
}

void CameraShake::StopShake() {
    shaking_ = false;
    Apply(Vector3::zero);
}

void CameraShake::NextWobble() {
    from_ = to_;
    if (data_.smooth) {
        // Half a turn plus a random deviation: from 40 degrees with a delta of 30, the next angle
        // lies between 190 and 250.
        angle_ += 180.0f + engine::Random::Range(-data_.smoothAngleDelta, data_.smoothAngleDelta);
    } else {
        angle_ = engine::Random::Range(0.0f, 360.0f);
    }
    to_ = {std::cos(angle_ * Mathf::Deg2Rad), std::sin(angle_ * Mathf::Deg2Rad)};
}

void CameraShake::LateUpdate() {
    if (!shaking_) return;
    if (!Allowed()) {
        StopShake();
        return;
    }
    const float dt = engine::Time::deltaTime();
    elapsed_ += dt;
    // Ending here keeps the fade below above zero; past the duration it would turn negative and
    // flip the offset.
    if (elapsed_ >= data_.shakeDuration) {
        StopShake();
        return;
    }
    phase_ += dt * Mathf::Max(0.0f, data_.shakeSpeed);
    // A long frame can pass several wobbles: at 20 a second, 0.12 s adds 2.4 to the phase, so from
    // 0 two directions are drawn and 0.4 remains.
    while (phase_ >= 1.0f) {
        phase_ -= 1.0f;
        NextWobble();
    }
    const Vector2 direction =
        data_.smooth ? Vector2::Lerp(from_, to_, Mathf::SmoothStep(0.0f, 1.0f, phase_)) : to_;
    // Linear fade: an amount of 0.2 over 0.3 s is down to 0.1 after 0.15 s.
    const float strength = data_.shakeAmount * (1.0f - elapsed_ / data_.shakeDuration);
    Apply(Vector3(direction.x * data_.wobbleX, direction.y * data_.wobbleY, 0.0f) * strength);
}

void CameraShake::Apply(const Vector3& offset) {
    engine::Transform& t = transform();
    Vector3 rest = t.localPosition();
    // Someone who placed the object since the last step placed it where it should rest.
    if (rest == written_) rest -= applied_;
    applied_ = offset;
    written_ = rest + offset;
    t.SetLocalPosition(written_);
}

}  // namespace Quillmere
