#pragma once
// The 3D physics world on Bullet, a system of the runtime (made with the physics settings on
// first use). Colliders and bodies register as they are enabled; the world places them lazily, at
// the next step or query, so that a batch of new components settles first.
//
// Mapping: a Rigidbody is a Bullet rigid body whose shape is its solid colliders (one collider
// at the body's origin is used as it is, several go into a compound). A static solid collider is
// a static collision object. Every trigger is a collision object of its own without contact
// response, placed from its transform before each step; one carried by a Rigidbody counts as
// moving, so it meets static geometry. Two static colliders, two parts of the same body and two
// non-dynamic solids never make a pair.
//
// A step: read changed layers, parents and scales; place what is pending; take moved transforms,
// MovePosition/MoveRotation and forces into the bodies; step Bullet once; write the dynamic
// bodies back to their transforms; collect the trigger pairs that touch and deliver enters and
// exits. Touching is real contact, not bounding boxes: for balls, boxes and capsules an exact test
// run when Bullet meets the pair (ConvexPrimitive), for any other shape the points at or below
// zero distance of the pair's contact manifold.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/QueryCount.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/internal/TriggerContacts.h"

namespace engine {

class PhysicsSettings;
class Rigidbody;
class GameObject;

namespace detail {

struct ColliderContactTraits {
    static int Recipients(Collider& collider, GameObject* out[2]);
    static void Send(Component& component, Collider& other, bool enter);
};
}  // namespace detail

class BulletWorld : public RuntimeSystem {
public:
    explicit BulletWorld(PhysicsSettings& settings);
    ~BulletWorld() override;

    static BulletWorld& Current();
    static BulletWorld* TryCurrent();

    // The components' way in. A component joins with its link (see PhysicsLink.h), which the
    // world fills in; every later call names the component by the slot it was given.
    void AddCollider(Collider& collider, detail::ColliderLink& link);
    // Takes the collider out at once and sends the exits of its trigger pairs.
    void RemoveCollider(detail::ColliderSlot& slot);
    // Takes the collider out without callbacks (it is being torn down).
    void ForgetCollider(detail::ColliderSlot& slot);
    void ColliderChanged(detail::ColliderSlot& slot);

    void AddBody(Rigidbody& body, detail::BodyLink& link);
    // The body's colliders become static geometry (or join a body further up) at the next step.
    void RemoveBody(detail::BodySlot& slot);
    void BodySettingsChanged(detail::BodySlot& slot);

    // Body state for Rigidbody, which holds it only while the body is out of the world.
    static Vector3 Velocity(const detail::BodySlot& slot);
    static void SetVelocity(detail::BodySlot& slot, const Vector3& velocity);
    static Vector3 AngularVelocity(const detail::BodySlot& slot);
    static void SetAngularVelocity(detail::BodySlot& slot, const Vector3& velocity);
    static Vector3 Position(const detail::BodySlot& slot);
    static Quaternion Rotation(const detail::BodySlot& slot);
    static void Teleport(detail::BodySlot& slot, const Vector3* position,
                         const Quaternion* rotation);
    static bool IsSleeping(const detail::BodySlot& slot);
    static void WakeUp(detail::BodySlot& slot);

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 RaycastHit& hit);
    // Counts every collider found, also those the buffer has no room for.
    QueryCount OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                             int layerMask);

    void SyncTransforms();
    void Step(float step);
    void OnFixedStep(float fixedDeltaTime) override;

    int colliderCount() const { return static_cast<int>(colliders_.size()); }
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    std::size_t triggerPairCount() const { return contacts_.pairCount(); }

private:
    struct Backend;

    void MarkPending(detail::ColliderSlot& slot);
    void MarkBodyDirty(detail::BodySlot& body);
    void Flush();
    void Place(detail::ColliderSlot& slot);
    void Unplace(detail::ColliderSlot& slot);
    void RebuildBody(detail::BodySlot& body);
    void ApplyBodySettings(detail::BodySlot& body);
    void ApplyDamping(detail::BodySlot& body, float step);
    void PollChanges();
    void ApplySettingsVersions();
    void ReadBodies(float step);
    void ReadStandalone();
    void WriteBodies();
    void CollectContacts();
    void DetachSlot(detail::ColliderSlot& slot);

    PhysicsSettings& settings_;
    std::unique_ptr<Backend> bt_;
    std::vector<std::unique_ptr<detail::ColliderSlot>> colliders_;
    std::vector<std::unique_ptr<detail::BodySlot>> bodies_;
    std::vector<detail::ColliderSlot*> pending_;
    std::vector<detail::BodySlot*> dirtyBodies_;
    std::uint64_t matrixVersion_;
    std::uint64_t gravityVersion_;
    float lastStep_ = 0.02f;
    detail::TriggerContacts<Collider, detail::ColliderContactTraits> contacts_;
};

}  // namespace engine
