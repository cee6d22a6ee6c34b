#pragma once
// The game's camera shake: shakes its own object's local position across the view (its local x
// and y axes) for a while, fading out. Put it on the camera under the rig that frames the fight:
// the rig moves the parent, the shake moves the child, and neither undoes the other. Only the
// offset it added is taken off again, and only when nobody moved the object meanwhile.
//
// A shake wobbles shakeSpeed times a second to a new direction; `smooth` eases from one wobble to
// the next, turning by about 180 ± smoothAngleDelta degrees each time (a sway), where a rough
// shake jumps to a direction drawn anew (a rattle). Steps run late in the frame and allocate
// nothing; a new shake replaces the one that runs.
//
// A camera rig on the object or above it holds the player's switch for camera shake: while it
// forbids shakes, Shake does nothing and a running shake ends at the next step, as the rig's own
// do. When the rig sits on the same object, the shake must step after it (be added after it), so
// that its offset goes on top of the framed shot.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class CameraRig;
}

namespace Quillmere {

class CameraShake : public engine::Behaviour {
public:
    struct ShakeData {
        std::string name;
        float shakeSpeed = 20.0f;    // wobbles a second
        float shakeAmount = 0.2f;    // world units at the start
        float shakeDuration = 0.3f;  // seconds to fade to nothing
        bool smooth = true;
        float smoothAngleDelta = 30.0f;  // degrees
        float wobbleX = 1.0f;            // share of the amount across the view
        float wobbleY = 1.0f;            // share of the amount up the view
    };

    void Shake(const ShakeData& data);
    // Ends the shake and takes its offset off.
    void StopShake();
    bool isShaking() const { return shaking_; }
    // The shake that runs, or ran last.
    const ShakeData& shakeData() const { return data_; }
    // What the shake adds to the local position this frame.
    const engine::Vector3& offset() const { return applied_; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override { StopShake(); }

private:
    bool Allowed() const;
    void NextWobble();
    void Apply(const engine::Vector3& offset);

    ShakeData data_;
    bool shaking_ = false;
    float elapsed_ = 0.0f;
    float phase_ = 0.0f;  // through the current wobble, 0 to 1
    float angle_ = 0.0f;  // degrees
    engine::Vector2 from_ = engine::Vector2::zero;
    engine::Vector2 to_ = engine::Vector2::zero;
    engine::Vector3 applied_ = engine::Vector3::zero;
    engine::Vector3 written_ = engine::Vector3::zero;  // the local position with the offset
    engine::Ref<engine::CameraRig> rig_;
};

}  // namespace Quillmere
