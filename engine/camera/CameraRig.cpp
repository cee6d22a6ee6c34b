/*
 * Keeps a camera framed on a group or a single transform and shakes it on request. LateUpdate
 * takes off the shake it added last time, asks Desired for the wanted centre and distance, moves
 * the kept ones towards them, writes the transform and adds the summed shakes on top. The kept
 * centre and distance never include a shake, so shaking does not feed back into the framing.
 */
#include "engine/camera/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/camera/CameraTargetGroup.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

std::vector<CameraRig*>& EnabledRigs() {
    static std::vector<CameraRig*> rigs;
    return rigs;
}

// Fades with the square of the time left: amplitude 1 is down to 0.25 halfway through. The
// duration must be above 0, which Shake ensures.
float Strength(float amplitude, float elapsed, float duration) {
    const float left = 1.0f - Mathf::Clamp01(elapsed / duration);
    return amplitude * left * left;
}

}  // namespace

CameraRig* CameraRig::main() {
    auto& rigs = EnabledRigs();
    return rigs.empty() ? nullptr : rigs.front();
}

void CameraRig::OnEnable() {
    EnabledRigs().push_back(this);
    if (!lens) lens = gameObject().GetComponentInChildren<Camera>(true);
    // Makes the next LateUpdate jump to the shot instead of gliding from wherever the rig stood
    // before.
    framed_ = false;
}

void CameraRig::OnDisable() {
    RemoveShake();
    auto& rigs = EnabledRigs();
    rigs.erase(std::remove(rigs.begin(), rigs.end(), this), rigs.end());
}

// The sphere touches the edge of the view where sin(half angle) = radius / distance. At 60 degrees
// on a wide screen the half angle is 30, so radius 5 needs distance 10; at aspect 0.5 it is about
// 16.1 and the distance about 18.
float CameraRig::FramingDistance(float radius) const {
    const float screenAspect =
        Screen::height() > 0 ? static_cast<float>(Screen::width()) / Screen::height() : 1.0f;
    const Camera* camera = lens.get();
    const float a = camera ? camera->aspect() : (aspect > 0.0f ? aspect : screenAspect);
    const float fov = camera ? camera->fieldOfView() : fieldOfView;
    // The clamp keeps the half angle between 0.5 and 89.5 degrees, so the tangent stays finite and
    // the sine above 0.
    const float verticalHalf = Mathf::Clamp(fov, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad;
    const float horizontalHalf = std::atan(std::tan(verticalHalf) * a);
    const float half = Mathf::Min(verticalHalf, horizontalHalf);
    const float distance = radius > 0.0f ? radius / std::sin(half) : 0.0f;
    return Mathf::Clamp(distance, minDistance, Mathf::Max(minDistance, maxDistance));
}

bool CameraRig::Desired(Vector3& center, float& distance) const {
    if (const CameraTargetGroup* group = targetGroup.get()) {
        const BoundingSphere sphere = group->Sphere();
        center = sphere.position + offset;
        if (group->IsEmpty()) {
            // An empty group has no size to fit, so the current zoom is held; before the first
            // framing there is none, and the padding alone sets it.
            distance = framed_ ? distance_ : FramingDistance(padding);
        } else {
            distance = FramingDistance(sphere.radius + padding);
        }
        return true;
    }
    if (const Transform* target = follow.get()) {
        center = target->position() + offset;
        // A lone transform counts as a sphere of radius `padding`: 1 at a half angle of 30 degrees
        // gives 2, which a minDistance of 8 raises to 8.
        distance = FramingDistance(padding);
        return true;
    }
    return false;
}

void CameraRig::Place() {
    const Quaternion rotation = Quaternion::Euler(angles);
    transform().SetPositionAndRotation(center_ - rotation * Vector3::forward * distance_, rotation);
}

void CameraRig::SnapToTarget() {
    RemoveShake();
    Vector3 center;
    float distance;
    if (!Desired(center, distance)) return;
    center_ = center;
    distance_ = distance;
    centerVelocity_ = Vector3::zero;
    distanceVelocity_ = 0.0f;
    framed_ = true;
    Place();
}

void CameraRig::RemoveShake() {
    // If something else has moved the transform since, its position is kept rather than
    // overwritten with the old one.
    if (shakeApplied_ && transform().localPosition() == shakenLocal_) {
        transform().SetLocalPosition(unshakenLocal_);
    }
    shakeApplied_ = false;
    appliedShake_ = Vector3::zero;
}

void CameraRig::LateUpdate() {
    const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    RemoveShake();
    Vector3 center;
    float distance;
    if (Desired(center, distance)) {
        if (!framed_) {
            SnapToTarget();
        } else {
            center_ = damping > 0.0f ? Vector3::SmoothDamp(center_, center, centerVelocity_,
                                                           damping, Mathf::Infinity, dt)
                                     : center;
            distance_ = zoomDamping > 0.0f
                            ? Mathf::SmoothDamp(distance_, distance, distanceVelocity_, zoomDamping,
                                                Mathf::Infinity, dt)
                            : distance;
            Place();
        }
    }
    const Vector3 shake = SampleShakes(dt);
    if (!isShaking()) return;
    Transform& t = transform();
    unshakenLocal_ = t.localPosition();
    t.SetPosition(t.position() + shake);
    // Read back rather than computed, because the trip through the parent's space may round and
    // RemoveShake compares the two positions.
    shakenLocal_ = t.localPosition();
    shakeApplied_ = true;
    appliedShake_ = shake;
}

int CameraRig::Shake(float amplitude, float duration, float frequency) {
    if (!shakesAllowed_ || duration <= 0.0f || amplitude <= 0.0f) return 0;
    ActiveShake* slot = nullptr;
    for (ActiveShake& s : shakes_) {
        if (s.id == 0) {
            slot = &s;
            break;
        }
    }
    // Judged by present strength, not starting amplitude: a shake of 1 at its halfway point (0.25)
    // gives way before a fresh one of 0.5.
    if (!slot) {
        for (ActiveShake& s : shakes_) {
            if (!slot || Strength(s.amplitude, s.elapsed, s.duration) <
                             Strength(slot->amplitude, slot->elapsed, slot->duration)) {
                slot = &s;
            }
        }
    }
    const int id = nextShakeId_++;
    if (nextShakeId_ <= 0) nextShakeId_ = 1;
    // A fractional noise row that differs per shake, so that no two shakes wobble in step and
    // none passes through the noise lattice (where it would read zero).
    const float seed = std::fmod(static_cast<float>(id) * 7.31f, 97.0f) + 0.37f;
    *slot = ActiveShake{id, amplitude, duration, Mathf::Max(0.0f, frequency), 0.0f, seed};
    return id;
}

void CameraRig::StopShake(int id) {
    if (id == 0) return;
    for (ActiveShake& s : shakes_) {
        // Only frees the slot; the offset already on the transform comes off at the next
        // RemoveShake.
        if (s.id == id) s.id = 0;
    }
}

void CameraRig::SetShakesAllowed(bool allowed) {
    shakesAllowed_ = allowed;
    if (!allowed) StopAllShakes();
}

void CameraRig::StopAllShakes() {
    for (ActiveShake& s : shakes_)
        s.id = 0;
}

bool CameraRig::isShaking() const {
    return std::any_of(std::begin(shakes_), std::end(shakes_),
                       [](const ActiveShake& s) { return s.id != 0; });
}

Vector3 CameraRig::SampleShakes(float deltaTime) {
    Vector3 sum = Vector3::zero;
    const Quaternion rotation = transform().rotation();
    const Vector3 right = rotation * Vector3::right;
    const Vector3 up = rotation * Vector3::up;
    for (ActiveShake& s : shakes_) {
        if (s.id == 0) continue;
        s.elapsed += deltaTime;
        if (s.elapsed >= s.duration) {
            s.id = 0;
            continue;
        }
        // Walks along the noise at `frequency` units a second; the second row, 31.7 away, keeps
        // the vertical wobble from copying the sideways one.
        const float phase = s.elapsed * s.frequency;
        const float x = (Mathf::PerlinNoise(phase, s.seed) - 0.5f) * 2.0f;
        const float y = (Mathf::PerlinNoise(phase, s.seed + 31.7f) - 0.5f) * 2.0f;
        sum += (right * x + up * y) * Strength(s.amplitude, s.elapsed, s.duration);
    }
    return sum;
}

}  // namespace engine
