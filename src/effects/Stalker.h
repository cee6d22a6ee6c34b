#pragma once
// Follows a target: moves its object towards the target's position plus `offset`, late in every
// frame, straight at `speed` units a second (MoveTowards), on a critically damped spring that
// takes about 1 / speed seconds (SmoothDamp), or at once (Instant). Axes named in `ignore` are
// not followed. While it is within `precision` of where it should be, onDone is raised in every
// step (Instant followers never raise it). Without a target it stands still.
//
// The variants change where the follower is and where it goes: a physics body moved in the
// physics step (StalkerRigidbody), a point on the screen or in the view (StalkerScreen).

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Quillmere {

class Stalker : public engine::Behaviour {
public:
    enum class MovementType { Instant = 0, SmoothDamp = 1, MoveTowards = 2 };
    // Flags: an axis set is not followed. BelowY0 keeps the goal at or above 0, LowerY never
    // lets the follower go lower than it is; BelowY0 wins over LowerY, and Y over both.
    enum IgnoreComponent : unsigned { X = 1, Y = 2, Z = 4, BelowY0 = 8, LowerY = 16 };

    engine::Ref<engine::Transform> target;
    engine::Vector3 offset = engine::Vector3::zero;
    float speed = 3.0f;
    float precision = 0.1f;
    engine::Event<> onDone;
    MovementType movementType = MovementType::MoveTowards;
    unsigned ignore = 0;

    virtual engine::Vector3 position() const;
    virtual void SetPosition(const engine::Vector3& value);
    // Where the follower goes before the axes are filtered: the target's position plus offset.
    virtual engine::Vector3 targetPosition() const;
    void LateUpdate() override;
    virtual void UpdateMovement();

    void Stalk(engine::Transform& newTarget) { target = &newTarget; }
    // Follows `newTarget` and jumps to it at once.
    void StalkAtOnce(engine::Transform& newTarget);
    void Stop() { target.reset(); }
    // Jumps to the filtered target position at once, whatever the movement type.
    void Once();

    // Destroys the target's object (bound by the scene set-up to end what was followed).
    void Destroy(engine::Transform& doomed);
    void SendMessageToTarget(std::string_view message);

    // The goal for a follower at `current` that wants to be at `wanted`, with `ignore` applied.
    engine::Vector3 FilterAxes(const engine::Vector3& current, const engine::Vector3& wanted) const;

protected:
    engine::Vector3 velocity_ = engine::Vector3::zero;
};

}  // namespace Quillmere
