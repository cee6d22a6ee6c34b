#pragma once
// Moves a camera (the transform it sits on: the camera object or a parent of it) to look at a
// target group from a fixed angle, far enough away that the group's sphere fits the view, with
// the centre and the distance following on critically damped springs. The shot is taken in
// LateUpdate, after everything has moved.
//
// Framing: the camera looks along `angles` at the group's centre plus `offset`, from the distance
// at which a sphere of the group's radius plus `padding` touches the narrower side of the view
// (vertical field of view, or the horizontal one derived from the aspect ratio on a portrait
// screen; both from the rig's camera when it has one, else from the rig's own fields), clamped to
// [minDistance, maxDistance]. An empty group keeps the last centre and distance. Without a group, a
// single `follow` transform is framed at minDistance; with neither, the rig leaves its transform
// where it is.
//
// Shakes add a decaying offset across the view (the camera's right and up axes) on top of the
// framed position. It is taken off again before the next frame's framing, so a finished shake
// leaves the transform exactly where it would have been without it.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class CameraTargetGroup;
class Transform;

class CameraRig : public Behaviour {
public:
    static constexpr int kMaxShakes = 8;

    Ref<CameraTargetGroup> targetGroup;
    Ref<Transform> follow;
    // The camera whose lens frames the shot; the rig's own or its child's when enabled unset.
    Ref<Camera> lens;
    Vector3 angles = Vector3(50.0f, 0.0f, 0.0f);  // Euler angles of the view, degrees
    Vector3 offset = Vector3::zero;               // added to the framed centre, world units
    float fieldOfView = 60.0f;                    // vertical, degrees; without a lens
    float aspect = 0.0f;   // width / height without a lens; 0 reads the screen's
    float padding = 1.0f;  // world units of room around the group
    float minDistance = 8.0f;
    float maxDistance = 40.0f;
    float damping = 0.3f;      // seconds for the centre to catch up; 0 snaps
    float zoomDamping = 0.6f;  // seconds for the distance to catch up; 0 snaps
    bool useUnscaledTime = false;

    // The first enabled rig, or null: where a shake goes when no rig is named.
    static CameraRig* main();

    // A shake of `amplitude` world units that fades to nothing over `duration` seconds,
    // wobbling about `frequency` times a second. Returns an id for StopShake; when all slots
    // shake, the weakest one gives way. While shakes are not allowed it takes none and returns 0.
    int Shake(float amplitude, float duration, float frequency = 20.0f);
    // The player's switch for camera shake: turning it off also ends the shakes that run, so the
    // shot is steady from the next frame on.
    bool shakesAllowed() const { return shakesAllowed_; }
    void SetShakesAllowed(bool allowed);
    void StopShake(int id);
    void StopAllShakes();
    bool isShaking() const;
    // The offset the shakes add this frame.
    Vector3 shakeOffset() const { return appliedShake_; }

    // The distance at which a sphere of `radius` fits this rig's view.
    float FramingDistance(float radius) const;
    // Jumps to the framed shot at once, without damping.
    void SnapToTarget();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct ActiveShake {
        int id = 0;
        float amplitude = 0.0f;
        float duration = 0.0f;
        float frequency = 0.0f;
        float elapsed = 0.0f;
        float seed = 0.0f;
    };

    bool Desired(Vector3& center, float& distance) const;
    void Place();
    void RemoveShake();
    Vector3 SampleShakes(float deltaTime);

    Vector3 center_ = Vector3::zero;
    Vector3 centerVelocity_ = Vector3::zero;
    float distance_ = 0.0f;
    float distanceVelocity_ = 0.0f;
    bool framed_ = false;

    ActiveShake shakes_[kMaxShakes];
    int nextShakeId_ = 1;
    Vector3 appliedShake_ = Vector3::zero;
    // The local position before the shake was added, and the one written with it: the shake is
    // taken off only when nobody else has moved the transform in between.
    Vector3 unshakenLocal_ = Vector3::zero;
    Vector3 shakenLocal_ = Vector3::zero;
    bool shakeApplied_ = false;
    bool shakesAllowed_ = true;
};

}  // namespace engine
