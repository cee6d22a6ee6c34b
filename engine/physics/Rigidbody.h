#pragma once
// A body the physics step moves. A dynamic body is driven by gravity, forces and contacts, and
// its transform follows the simulation after each step; setting that transform teleports it. A
// kinematic body is moved only by MovePosition/MoveRotation or by its transform, and pushes the
// dynamic bodies in its way. Its shape is made of the solid colliders on its object and on the
// children that have no Rigidbody of their own; a body without colliders moves but touches
// nothing. Its mass sits at its origin. Contacts between two solid colliders of different bodies
// follow the layers of the bodies' colliders taken together.

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsLink.h"

namespace engine {

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    // In kilograms; values at or below zero are refused (and logged).
    float mass() const { return mass_; }
    void SetMass(float mass);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Keeps the body from turning, through contacts or torque (characters stand upright).
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Linear and angular damping, per second: each step the velocity is divided by
    // (1 + drag * step). Negative values count as zero.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    // World units per second; radians per second about each axis.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);

    // The body's pose in the simulation (the transform's until the body has joined the world).
    // Setting it teleports the body and its transform at once.
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);

    // Moves the body to the pose at the next physics step. A kinematic body sweeps there and
    // pushes what is in its way; a dynamic body is placed there. The last call before the step
    // wins.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // Accumulates until the next physics step (see ForceMode). Kinematic bodies ignore forces.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // A blast at `position`: a force along the line from there to the body's position, `force`
    // strong at the centre and falling off linearly to nothing at `radius` (a radius of 0 or less
    // reaches any distance at full strength). A body at the very centre is pushed straight up.
    void AddExplosionForce(float force, const Vector3& position, float radius,
                           ForceMode mode = ForceMode::Force);

    // A dynamic body at rest for a while sleeps until something touches or moves it.
    bool IsSleeping() const;
    void WakeUp();

    // The physics world's record of this body: opaque outside the world, null while the body is
    // not in it.
    detail::BodySlot* worldSlot() const { return link_.slot; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void SettingsChanged();

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool freezeRotation_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;

    detail::BodyLink link_;
};

}  // namespace engine
