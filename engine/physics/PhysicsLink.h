#pragma once
// What a physics component shares with its world (the 3D world, or the 2D one for the 2D
// colliders), and nothing more. A component hands
// its link to the world when it joins; from then on the world fills in `slot` (its own record of
// the component, opaque outside the world) and empties it when it lets the component go or goes
// itself. A body's link also carries the motion asked for since the last step, which the world
// takes at the step, and the velocities the body keeps while it is out of the world. Anything
// else the world needs it reads through the components' public accessors.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

struct ColliderSlot;
struct BodySlot;

struct ColliderLink {
    ColliderSlot* slot = nullptr;
};

struct BodyLink {
    BodySlot* slot = nullptr;
    // Held while the body is out of the world, and handed over when it joins or leaves.
    Vector3 velocity = Vector3::zero;
    Vector3 angularVelocity = Vector3::zero;
    // Applied at the next step: forces in newtons, velocity changes in units per second.
    Vector3 force = Vector3::zero;
    Vector3 velocityChange = Vector3::zero;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    Vector3 movePosition = Vector3::zero;
    Quaternion moveRotation = Quaternion::identity;
};

// The index of a 2D collider in the 2D world's list; -1 while it is not in it.
struct Collider2DLink {
    int slot = -1;
};

}  // namespace engine::detail
