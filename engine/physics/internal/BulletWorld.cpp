/*
 * Runs the 3D simulation on Bullet and keeps colliders and bodies in step with their transforms.
 * Components join through links; changes are queued and carried out by Flush, which places
 * colliders first and then rebuilds the bodies they belong to. A step polls for changes, applies
 * settings, reads transforms and requests into Bullet, simulates, writes poses back and collects
 * trigger contacts, in that order. Solid colliders under a body become parts of its shape, while
 * static geometry and triggers are collision objects of their own. Slots tie the two sides
 * together: Bullet's user pointers lead to them, and so do the component links.
 */
#include "engine/physics/internal/BulletWorld.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/ColliderGeometry.h"
#include "engine/physics/internal/ConvexPrimitive.h"
#include "engine/physics/internal/PhysicsSettings.h"

namespace engine {

namespace detail {

// The world's record of one collider. Once placed it is either a member, whose shape is used by
// the owner's rigid body, or a standalone object, never both. The link, Bullet's user pointers,
// the pending queue and the owner's lists hold raw pointers to it, so it lives on the heap at a
// fixed address and must be taken out of all of them before it is freed.
struct ColliderSlot {
    Collider* collider = nullptr;
    ColliderLink* link = nullptr;  // the collider's side, emptied when the slot goes
    GameObject* object = nullptr;  // the collider's, kept to spare lookups every step
    Transform* transform = nullptr;
    std::size_t index = 0;      // in the world's list
    BodySlot* owner = nullptr;  // the body it is a part of (solid) or carried by (trigger)
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> standalone;  // static geometry or a trigger
    bool member = false;                            // part of owner's shape
    // Already waiting in pending_; keeps a slot from being queued twice.
    bool pending = false;
    bool placed = false;
    // Layer, parent and scale are kept as they were at the last placing; PollChanges compares them
    // with the present ones.
    int layer = 0;
    GameObject* parent = nullptr;
    Vector3 scale;
    // The transform pose the object was placed from (standalone), or the local pose under the
    // body's object (members on child objects).
    Vector3 lastPosition;
    Quaternion lastRotation;
};

// The world's record of one Rigidbody. The rigid body points at the shared empty shape, at its one
// member's shape or at the compound, so a member's shape may not be freed before RebuildBody has
// switched the body to another.
struct BodySlot {
    Rigidbody* body = nullptr;
    BodyLink* link = nullptr;  // the body's side: its requests, emptied when the slot goes
    GameObject* object = nullptr;
    Transform* transform = nullptr;
    std::size_t index = 0;
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderSlot*> members;  // in the order of the compound's children
    std::vector<ColliderSlot*> carried;  // triggers that move with it
    bool dirty = false;
    bool fresh = true;           // not stepped yet: a moved transform places it, never sweeps it
    bool moveRequested = false;  // by MovePosition/MoveRotation, for this step
    // The step length the current damping was worked out for; 0 makes the next ApplyDamping
    // compute it afresh.
    float dampingStep = 0.0f;
    // The transform's pose as last read or written here. A difference means that something else
    // has moved the transform.
    Vector3 lastPosition;
    Quaternion lastRotation;
    btTransform writtenPose = btTransform::getIdentity();  // last pose written to the transform
};

}  // namespace detail

using detail::BodySlot;
using detail::ColliderSlot;

namespace {

// What a Bullet collision object's user index says its user pointer is.
enum SlotKind : int { kColliderSlot = 1, kBodySlot = 2 };

int LayerBit(int layer) {
    // Shifts an unsigned value, so that layer 31 gets its bit without signed overflow.
    return static_cast<int>(1u << layer);
}

btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
// The rotation of an orthonormal basis (the largest of the four terms first, for precision).
Quaternion RotationOf(const btMatrix3x3& basis) {
    const btScalar* r0 = basis.getRow(0).m_floats;
    const btScalar* r1 = basis.getRow(1).m_floats;
    const btScalar* r2 = basis.getRow(2).m_floats;
    const float trace = r0[0] + r1[1] + r2[2];
    Quaternion q;
    // A quarter turn about Z has trace 1, so s = 2.83 and both z and w come out as 0.707. A half
    // turn has trace -1 and would divide by zero here, so the largest diagonal term leads instead:
    // about X that gives s = 4 and x = 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(r2[1] - r1[2]) / s, (r0[2] - r2[0]) / s, (r1[0] - r0[1]) / s, 0.25f * s};
    } else if (r0[0] > r1[1] && r0[0] > r2[2]) {
        const float s = std::sqrt(1.0f + r0[0] - r1[1] - r2[2]) * 2;
        q = {0.25f * s, (r0[1] + r1[0]) / s, (r0[2] + r2[0]) / s, (r2[1] - r1[2]) / s};
    } else if (r1[1] > r2[2]) {
        const float s = std::sqrt(1.0f + r1[1] - r0[0] - r2[2]) * 2;
        q = {(r0[1] + r1[0]) / s, 0.25f * s, (r1[2] + r2[1]) / s, (r0[2] - r2[0]) / s};
    } else {
        const float s = std::sqrt(1.0f + r2[2] - r0[0] - r1[1]) * 2;
        q = {(r0[2] + r2[0]) / s, (r1[2] + r2[1]) / s, 0.25f * s, (r1[0] - r0[1]) / s};
    }
    return q;
}
// Exact comparison is intended: it asks whether a stored value has been changed at all, not
// whether two values are close.
bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// The body a collision object belongs to: itself for a body, the carrying body for a trigger, null
// for static geometry.
BodySlot* OwnerOf(const btCollisionObject* object) {
    void* user = object->getUserPointer();
    if (!user) return nullptr;
    if (object->getUserIndex() == kBodySlot) return static_cast<BodySlot*>(user);
    return static_cast<ColliderSlot*>(user)->owner;
}

// The collider a contact point or ray hit names: `child` is the compound's child index.
ColliderSlot* ResolveSlot(const btCollisionObject* object, int child) {
    void* user = object->getUserPointer();
    if (!user) return nullptr;
    if (object->getUserIndex() == kColliderSlot) return static_cast<ColliderSlot*>(user);
    auto* body = static_cast<BodySlot*>(user);
    if (body->compound) {
        if (child < 0 || child >= body->compound->getNumChildShapes()) return nullptr;
        return static_cast<ColliderSlot*>(body->compound->getChildShape(child)->getUserPointer());
    }
    // A body with a single centred collider uses that shape directly, so there is no child index
    // to go by.
    return body->members.size() == 1 ? body->members[0] : nullptr;
}

// Bit set of the layers a collision object answers queries on; triggers only for overlaps.
int QueryLayers(const btCollisionObject* object, bool includeTriggers) {
    void* user = object->getUserPointer();
    if (!user) return 0;
    if (object->getUserIndex() == kColliderSlot) {
        const auto* slot = static_cast<const ColliderSlot*>(user);
        // Bullet keeps one object for a trigger and one for static geometry alike, so the collider
        // itself is asked which it is.
        if (!includeTriggers && slot->collider->isTrigger()) return 0;
        return LayerBit(slot->layer);
    }
    // A body answers for all its members' layers together, so callers must test the layer of the
    // part they find as well.
    int bits = 0;
    for (const ColliderSlot* m : static_cast<const BodySlot*>(user)->members)
        bits |= LayerBit(m->layer);
    return bits;
}

std::unique_ptr<btCollisionShape> MakeShape(const detail::ColliderGeometry& g) {
    switch (g.type) {
        case Collider::ShapeType::Box:
            return std::make_unique<btBoxShape>(ToBt(g.halfExtents));
        case Collider::ShapeType::Sphere:
            return std::make_unique<btSphereShape>(g.radius);
        case Collider::ShapeType::Capsule:
            // Bullet's plain capsule stands along Y, and its height is the distance between the
            // cap centres, not the whole length: radius 0.5 and half segment 0.5 give height 1 and
            // a capsule 2 long.
            if (g.axis == 0) return std::make_unique<btCapsuleShapeX>(g.radius, 2 * g.halfSegment);
            if (g.axis == 2) return std::make_unique<btCapsuleShapeZ>(g.radius, 2 * g.halfSegment);
            return std::make_unique<btCapsuleShape>(g.radius, 2 * g.halfSegment);
    }
    return nullptr;
}

// Whether every collider of a collision object is a ball, box or capsule.
bool AllPrimitive(const btCollisionObject& object) {
    if (object.getUserIndex() == kColliderSlot)
        return detail::ConvexPrimitive::IsPrimitive(
            *static_cast<const ColliderSlot*>(object.getUserPointer())->shape);
    for (const ColliderSlot* m : static_cast<const BodySlot*>(object.getUserPointer())->members) {
        if (!detail::ConvexPrimitive::IsPrimitive(*m->shape)) return false;
    }
    return true;
}

// Calls f(slot, part) for each collider of a collision object, placed where Bullet has it now
// (a compound's parts by child index, in the order of the body's members).
template <typename F>
void ForEachPart(const btCollisionObject& object, F&& f) {
    const btTransform& pose = object.getWorldTransform();
    // Reused for each part, so f must not keep the reference it is given.
    detail::ConvexPrimitive part;
    if (object.getUserIndex() == kColliderSlot) {
        ColliderSlot& slot = *static_cast<ColliderSlot*>(object.getUserPointer());
        if (detail::ConvexPrimitive::Of(*slot.shape, pose, part)) f(slot, part);
        return;
    }
    const auto* body = static_cast<const BodySlot*>(object.getUserPointer());
    for (std::size_t i = 0; i < body->members.size(); ++i) {
        ColliderSlot& m = *body->members[i];
        // Child i of the compound is members[i]. This holds after a rebuild, which is why queries
        // and steps call Flush before they get here.
        const btTransform place =
            body->compound ? pose * body->compound->getChildTransform(static_cast<int>(i)) : pose;
        if (detail::ConvexPrimitive::Of(*m.shape, place, part)) f(m, part);
    }
}

// Broadphase pairs: the layer matrix both ways, then the rules of who can meet whom.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
            return false;
        }
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const int f0 = o0->getCollisionFlags();
        const int f1 = o1->getCollisionFlags();
        constexpr int kFixed =
            btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT;
        // Two objects that no force moves can meet only if one is a trigger, and even then not if
        // both are static. A trigger carried by a body is flagged kinematic, so it does meet
        // static geometry.
        if ((f0 & kFixed) && (f1 & kFixed)) {
            const bool trigger = (f0 | f1) & btCollisionObject::CF_NO_CONTACT_RESPONSE;
            if (!trigger) return false;
            if ((f0 & btCollisionObject::CF_STATIC_OBJECT) &&
                (f1 & btCollisionObject::CF_STATIC_OBJECT)) {
                return false;
            }
        }
        // A body's own triggers and shape never meet each other. Objects without an owner pass.
        const BodySlot* owner = OwnerOf(o0);
        return !owner || owner != OwnerOf(o1);
    }
};

// The closest solid collider on the mask; parts of a compound are told apart by child index.
struct ClosestSolidHit : btCollisionWorld::RayResultCallback {
    explicit ClosestSolidHit(int mask) : mask(mask) {}

    // Replaces Bullet's group and mask test, so the layer matrix plays no part in ray casts.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryLayers(static_cast<const btCollisionObject*>(proxy->m_clientObject), false) &
               mask;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderSlot* slot = ResolveSlot(result.m_collisionObject, child);
        // The object passed needsCollision on its combined layers, so the part that was hit is
        // tested again by its own. Returning the old fraction leaves the ray at its length, and
        // parts behind a rejected one can still be found.
        if (!slot || slot->collider->isTrigger() || !(LayerBit(slot->layer) & mask) ||
            result.m_hitFraction > m_closestHitFraction) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        collider = slot->collider;
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : result.m_collisionObject->getWorldTransform().getBasis() *
                                          result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    int mask;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};
};

}  // namespace

// Pairs with a trigger are decided by exact tests of their parts, collected here for the step's
// contacts; Bullet keeps every other pair, and trigger pairs of shapes the tests do not know.
struct TriggerDispatcher : btCollisionDispatcher {
    explicit TriggerDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
        setNearCallback(&NearCallback);
    }

    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
        const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        const bool trigger = (o0->getCollisionFlags() | o1->getCollisionFlags()) &
                             btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (!trigger || !o0->getUserPointer() || !o1->getUserPointer()) {
            defaultNearCallback(pair, dispatcher, info);
            return;
        }
        // Bullet says no here when both objects are inactive. Triggers are kept from deactivating,
        // so they are still tested against sleeping bodies.
        if (!dispatcher.needsCollision(o0, o1)) return;
        if (!AllPrimitive(*o0) || !AllPrimitive(*o1)) {
            defaultNearCallback(pair, dispatcher, info);
            return;
        }
        // Each touching pair of parts is recorded, so two members of one body inside the same
        // trigger give two entries.
        auto& touches = static_cast<TriggerDispatcher&>(dispatcher).touches;
        ForEachPart(*o0, [&](ColliderSlot& a, const detail::ConvexPrimitive& pa) {
            ForEachPart(*o1, [&](ColliderSlot& b, const detail::ConvexPrimitive& pb) {
                if (pa.Touches(pb)) touches.push_back({&a, &b});
            });
        });
        // A pair decided exactly keeps no manifold, so that none is read as contact.
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
    }

    std::vector<std::pair<ColliderSlot*, ColliderSlot*>> touches;
};

// Members are built in this order and destroyed in reverse: the world holds pointers to the
// configuration, dispatcher, broadphase and solver, so it must come after them.
struct BulletWorld::Backend {
    btDefaultCollisionConfiguration config;
    TriggerDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    btEmptyShape empty;
    btAlignedObjectArray<const btDbvtNode*> queryStack;
};

namespace detail {

// The objects told about a contact: the collider's own and, if different, its body's. Returns how
// many entries were filled; with 1, out[1] is left untouched. A collider on a child of a body
// gives 2.
int ColliderContactTraits::Recipients(Collider& collider, GameObject* out[2]) {
    out[0] = &collider.gameObject();
    Rigidbody* body = collider.attachedRigidbody();
    if (!body || &body->gameObject() == out[0]) return 1;
    out[1] = &body->gameObject();
    return 2;
}

void ColliderContactTraits::Send(Component& component, Collider& other, bool enter) {
    if (enter) {
        component.OnTriggerEnter(other);
    } else {
        component.OnTriggerExit(other);
    }
}

}  // namespace detail

BulletWorld::BulletWorld(PhysicsSettings& settings)
    : settings_(settings),
      bt_(std::make_unique<Backend>()),
      matrixVersion_(settings.matrixVersion()),
      gravityVersion_(settings.gravityVersion()) {
    bt_->world.getPairCache()->setOverlapFilterCallback(&bt_->filter);
    bt_->world.setGravity(ToBt(settings.gravity()));
    // Static geometry is updated when it moves; only moving objects need new boxes every step.
    bt_->world.setForceUpdateAllAabbs(false);
    // Storage for the tree walk in OverlapSphere, reserved once and reused between queries.
    bt_->queryStack.reserve(128);
}

BulletWorld::~BulletWorld() {
    contacts_.Clear();
    for (const auto& slot : colliders_) {
        if (slot->standalone) bt_->world.removeCollisionObject(slot->standalone.get());
        // Components may outlive the world; an empty slot tells them that they are no longer in
        // it.
        slot->link->slot = nullptr;
    }
    for (const auto& body : bodies_) {
        if (body->rb->isInWorld()) bt_->world.removeRigidBody(body->rb.get());
        body->link->slot = nullptr;
    }
    // Bodies first: their compounds hold the colliders' shapes.
    bodies_.clear();
    colliders_.clear();
}

BulletWorld& BulletWorld::Current() {
    // The world is built from the settings and keeps a reference to them, so they are asked for
    // first.
    PhysicsSettings::Current();
    return *Runtime::Current().GetSystem<BulletWorld>();
}

BulletWorld* BulletWorld::TryCurrent() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->GetSystem<BulletWorld>() : nullptr;
}

// Joins at once but gets its shape at the next Flush, so several changes before then cost one
// placing. A collider already in the world is left alone.
void BulletWorld::AddCollider(Collider& collider, detail::ColliderLink& link) {
    if (link.slot) return;
    auto* slot = colliders_.emplace_back(std::make_unique<ColliderSlot>()).get();
    slot->collider = &collider;
    slot->link = &link;
    slot->object = &collider.gameObject();
    slot->transform = &collider.transform();
    slot->index = colliders_.size() - 1;
    link.slot = slot;
    MarkPending(*slot);
}

// Takes the slot out of Bullet, its owner and the queue, empties the link and then frees it. The
// last slot moves into the gap and gets its new index, so removal costs no shifting but changes
// the order of the list. If the slot is itself the last, the move onto itself keeps the pointer
// and pop_back frees it.
void BulletWorld::DetachSlot(ColliderSlot& slot) {
    Unplace(slot);
    if (slot.pending) std::erase(pending_, &slot);
    slot.link->slot = nullptr;
    const std::size_t index = slot.index;
    // Last: this frees the slot.
    colliders_[index] = std::move(colliders_.back());
    colliders_[index]->index = index;
    colliders_.pop_back();
}

void BulletWorld::RemoveCollider(ColliderSlot& slot) {
    // Fetched now, because DetachSlot frees the slot that leads to it.
    Collider& collider = *slot.collider;
    DetachSlot(slot);
    // Last: the exits run game code, which may change the world again.
    contacts_.Remove(collider);
}

void BulletWorld::ForgetCollider(ColliderSlot& slot) {
    Collider& collider = *slot.collider;
    DetachSlot(slot);
    contacts_.Forget(collider);
}

void BulletWorld::ColliderChanged(ColliderSlot& slot) {
    MarkPending(slot);
}

// Creates the rigid body with the pose of the transform and the velocities kept in the link, but
// does not add it to Bullet: RebuildBody does that at the next Flush, when shape and layers are
// known. Forces asked for before joining stay in the link and act at the first step.
void BulletWorld::AddBody(Rigidbody& body, detail::BodyLink& link) {
    if (link.slot) return;
    auto* slot = bodies_.emplace_back(std::make_unique<BodySlot>()).get();
    slot->body = &body;
    slot->link = &link;
    slot->object = &body.gameObject();
    slot->transform = &body.transform();
    slot->index = bodies_.size() - 1;
    link.slot = slot;

    const Transform& t = body.transform();
    slot->lastPosition = t.position();
    slot->lastRotation = t.rotation();
    // No motion state is given: ReadBodies and WriteBodies carry poses between Bullet and the
    // transforms.
    btRigidBody::btRigidBodyConstructionInfo info(body.mass(), nullptr, &bt_->empty);
    info.m_startWorldTransform = btTransform(ToBt(slot->lastRotation), ToBt(slot->lastPosition));
    slot->rb = std::make_unique<btRigidBody>(info);
    slot->rb->setUserPointer(slot);
    slot->rb->setUserIndex(kBodySlot);
    slot->rb->setLinearVelocity(ToBt(link.velocity));
    slot->rb->setAngularVelocity(ToBt(link.angularVelocity));
    MarkBodyDirty(*slot);
    // Colliders already in the world below it now belong to it.
    for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>()) {
        if (ColliderSlot* s = c->worldSlot()) MarkPending(*s);
    }
}

void BulletWorld::RemoveBody(BodySlot& slot) {
    btRigidBody& rb = *slot.rb;
    // Handed back so that the body keeps its motion if it joins again.
    slot.link->velocity = FromBt(rb.getLinearVelocity());
    slot.link->angularVelocity = FromBt(rb.getAngularVelocity());
    if (rb.isInWorld()) bt_->world.removeRigidBody(&rb);
    // Colliders outlive their body here. Clearing owner keeps a later Unplace from reaching into
    // the freed slot, and queuing them lets Place find another body further up or make them static
    // geometry.
    for (ColliderSlot* m : slot.members) {
        m->member = false;
        m->owner = nullptr;
        MarkPending(*m);
    }
    for (ColliderSlot* c : slot.carried) {
        c->owner = nullptr;
        MarkPending(*c);
    }
    if (slot.dirty) std::erase(dirtyBodies_, &slot);
    slot.link->slot = nullptr;
    const std::size_t index = slot.index;
    // Last: this frees the slot.
    bodies_[index] = std::move(bodies_.back());
    bodies_[index]->index = index;
    bodies_.pop_back();
}

void BulletWorld::BodySettingsChanged(BodySlot& slot) {
    MarkBodyDirty(slot);
}

void BulletWorld::MarkPending(ColliderSlot& slot) {
    if (slot.pending) return;
    slot.pending = true;
    pending_.push_back(&slot);
}

void BulletWorld::MarkBodyDirty(BodySlot& body) {
    if (body.dirty) return;
    body.dirty = true;
    dirtyBodies_.push_back(&body);
}

// Carries out the queued changes. Colliders must go first: placing one adds it to its body's
// members and marks that body dirty, so that the second loop rebuilds the body once with all its
// new parts. The flag is cleared before the work, and the queue after the loop.
void BulletWorld::Flush() {
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        ColliderSlot* slot = pending_[i];
        slot->pending = false;
        Place(*slot);
    }
    pending_.clear();
    for (std::size_t i = 0; i < dirtyBodies_.size(); ++i) {
        BodySlot* body = dirtyBodies_[i];
        body->dirty = false;
        RebuildBody(*body);
    }
    dirtyBodies_.clear();
}

// Undoes Place in whichever form the slot has, and does nothing to a slot never placed. The shape
// is freed last, once neither a standalone object nor a body uses it.
void BulletWorld::Unplace(ColliderSlot& slot) {
    if (slot.standalone) {
        bt_->world.removeCollisionObject(slot.standalone.get());
        slot.standalone.reset();
    }
    if (BodySlot* owner = slot.owner) {
        slot.owner = nullptr;
        if (slot.member) {
            slot.member = false;
            std::erase(owner->members, &slot);
            // At once: the compound must let go of the shape before it is replaced.
            RebuildBody(*owner);
        } else {
            std::erase(owner->carried, &slot);
        }
    }
    slot.shape.reset();
    slot.placed = false;
}

// Builds the collider's shape afresh and puts it where it belongs now. It starts with Unplace, so
// it serves for first placing and for any later change of layer, parent, scale or kind.
void BulletWorld::Place(ColliderSlot& slot) {
    Unplace(slot);
    Collider& c = *slot.collider;
    GameObject& go = c.gameObject();
    BodySlot* owner = nullptr;
    // Walks up from the collider's own object to the nearest body that is in the world. A
    // Rigidbody without a slot is passed over, so the search goes on to its parents.
    for (GameObject* g = &go; g && !owner; g = g->parent()) {
        if (Rigidbody* rb = g->GetComponent<Rigidbody>()) owner = rb->worldSlot();
    }
    const detail::ColliderGeometry geometry = detail::ColliderGeometry::Of(c);
    slot.layer = go.layer();
    slot.parent = go.parent();
    slot.scale = geometry.scale;
    slot.shape = MakeShape(geometry);
    slot.shape->setUserPointer(&slot);
    slot.owner = owner;
    slot.placed = true;
    if (owner && !c.isTrigger()) {
        slot.member = true;
        // The local pose is what PollChanges watches for members: moving the whole body leaves it
        // unchanged and needs no rebuild.
        slot.lastPosition = c.transform().localPosition();
        slot.lastRotation = c.transform().localRotation();
        owner->members.push_back(&slot);
        MarkBodyDirty(*owner);
        return;
    }
    // A trigger stays out of the body's shape, so it adds neither contacts nor inertia; the body
    // only remembers it.
    if (owner) owner->carried.push_back(&slot);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(slot.shape.get());
    object->setUserPointer(&slot);
    object->setUserIndex(kColliderSlot);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger()) {
        flags =
            btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
        // An active trigger has its box refreshed at each step and is tested even when what it
        // touches sleeps. Solid static geometry is put to sleep below and costs neither.
        object->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        object->forceActivationState(ISLAND_SLEEPING);
    }
    object->setCollisionFlags(flags);
    object->setWorldTransform(btTransform(ToBt(geometry.rotation), ToBt(geometry.position)));
    // The transform's pose, not the shape's centre, since ReadStandalone compares it with the
    // transform.
    slot.lastPosition = c.transform().position();
    slot.lastRotation = c.transform().rotation();
    slot.standalone = std::move(object);
    bt_->world.addCollisionObject(slot.standalone.get(), LayerBit(slot.layer),
                                  static_cast<int>(settings_.CollisionRow(slot.layer)));
}

// Gives the rigid body its shape, layers and settings again from the present members. It leaves
// Bullet first and joins again at the end, because group and mask are fixed when a body is added
// and old pairs must go with the old shape.
void BulletWorld::RebuildBody(BodySlot& body) {
    btRigidBody& rb = *body.rb;
    if (rb.isInWorld()) bt_->world.removeRigidBody(&rb);
    Rigidbody& r = *body.body;
    const Transform& t = r.transform();
    if (body.fresh) {
        // Not stepped yet: it starts wherever its transform has been put since it was enabled.
        body.lastPosition = t.position();
        body.lastRotation = t.rotation();
        const btTransform pose(ToBt(body.lastRotation), ToBt(body.lastPosition));
        rb.setWorldTransform(pose);
        rb.setInterpolationWorldTransform(pose);
    }
    // Offsets come from the transforms, like the colliders' own geometry.
    const Vector3 bodyPosition = t.position();
    const Quaternion toBody = Quaternion::Inverse(t.rotation());

    btCollisionShape* shape = &bt_->empty;
    body.compound.reset();
    // Both stay 0 for a body without solid colliders, so PairFilter refuses all its pairs.
    int group = 0;
    int mask = 0;
    for (ColliderSlot* m : body.members) {
        // A body has one group and mask for all its members, the union of theirs. This can let
        // through pairs that a single part should not have; CollectContacts sorts those out for
        // triggers.
        group |= LayerBit(m->layer);
        mask |= static_cast<int>(settings_.CollisionRow(m->layer));
    }
    // The member's pose as seen from the body. With the body at (1, 0, 0) turned 90 degrees about
    // Z, a collider at (1, 2, 0) is (0, 2, 0) away and lands at (2, 0, 0) locally.
    auto localPose = [&](const ColliderSlot& m) {
        const detail::ColliderGeometry g = detail::ColliderGeometry::Of(*m.collider);
        return btTransform(ToBt(toBody * g.rotation), ToBt(toBody * (g.position - bodyPosition)));
    };
    if (body.members.size() == 1) {
        const btTransform local = localPose(*body.members[0]);
        // Within a millionth of a unit and practically unturned, the shape can be used without a
        // compound. The inner abs is there because a quaternion and its negative are the same
        // rotation.
        const bool atOrigin = local.getOrigin().length2() < 1e-12f &&
                              std::abs(std::abs(local.getRotation().w()) - 1) < 1e-6f;
        if (atOrigin) shape = body.members[0]->shape.get();
    }
    if (!body.members.empty() && shape == &bt_->empty) {
        body.compound =
            std::make_unique<btCompoundShape>(false, static_cast<int>(body.members.size()));
        // Children are added in the order of members, which ForEachPart relies on.
        for (ColliderSlot* m : body.members)
            body.compound->addChildShape(localPose(*m), m->shape.get());
        shape = body.compound.get();
    }
    rb.setCollisionShape(shape);
    // Before addRigidBody, which would otherwise give a body without BT_DISABLE_WORLD_GRAVITY the
    // world's gravity and sort it by outdated flags.
    ApplyBodySettings(body);
    bt_->world.addRigidBody(&rb, group, mask);
}

void BulletWorld::ApplyBodySettings(BodySlot& body) {
    btRigidBody& rb = *body.rb;
    const Rigidbody& r = *body.body;
    // Taken before setMassProps, which marks a body of zero mass as static. Setting these flags
    // afterwards removes that mark, so a kinematic body is kinematic and not static.
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (r.isKinematic()) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb.forceActivationState(DISABLE_DEACTIVATION);
        rb.setGravity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        const btCollisionShape* shape = rb.getCollisionShape();
        if (shape == &bt_->empty) {
            // Without colliders it still turns like a unit cube of its mass.
            inertia.setValue(r.mass() / 6, r.mass() / 6, r.mass() / 6);
        } else {
            shape->calculateLocalInertia(r.mass(), inertia);
        }
        // Mass before gravity: Bullet turns the acceleration into a force with the mass it has at
        // that moment.
        rb.setMassProps(r.mass(), inertia);
        // A body that was kinematic still has deactivation switched off, and Bullet's ordinary
        // setter refuses to leave that state; it has to be forced or the body would never sleep.
        if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
        rb.setGravity(r.useGravity() ? ToBt(settings_.gravity()) : btVector3(0, 0, 0));
        rb.activate(true);
    }
    rb.setCollisionFlags(flags);
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.updateInertiaTensor();
    if (r.freezeRotation()) {
        rb.setAngularFactor(0);
        rb.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        rb.setAngularFactor(1);
    }
    // Forgets the step length, so that changed drag takes effect even when the step stays the
    // same. If no step length is known yet, ReadBodies does the work at the first step.
    body.dampingStep = 0;
    ApplyDamping(body, lastStep_);
}

void BulletWorld::ApplyDamping(BodySlot& body, float step) {
    if (body.dampingStep == step || step <= 0) return;
    body.dampingStep = step;
    // Bullet scales velocity by (1 - damping)^step; drag divides it by (1 + drag * step).
    auto damping = [step](float drag) {
        if (drag <= 0) return 0.0f;
        // With drag 2 and step 0.5 the velocity should be divided by 2. This gives 1 - 0.5^2 =
        // 0.75, and Bullet then scales by 0.25^0.5 = 0.5.
        return 1.0f - std::pow(1.0f / (1.0f + drag * step), 1.0f / step);
    };
    body.rb->setDamping(damping(body.body->drag()), damping(body.body->angularDrag()));
}

// Finds changes that nobody announces: layer, parent and scale of a collider's object, and the
// local pose of members on child objects. It only queues; Flush does the work.
void BulletWorld::PollChanges() {
    for (const auto& owned : colliders_) {
        ColliderSlot& slot = *owned;
        if (slot.pending || !slot.placed) continue;
        const GameObject& go = *slot.object;
        const Transform& t = *slot.transform;
        bool changed = go.layer() != slot.layer || go.parent() != slot.parent;
        if (!changed) {
            // The geometry keeps its scale without sign, so mirroring an object does not count as
            // a change.
            const Vector3 s = t.lossyScale();
            changed = std::abs(s.x) != slot.scale.x || std::abs(s.y) != slot.scale.y ||
                      std::abs(s.z) != slot.scale.z;
        }
        // A member on the body's own object moves with the body, so its local pose says nothing
        // about the shape.
        if (!changed && slot.member && &go != slot.owner->object) {
            changed = !Same(t.localPosition(), slot.lastPosition) ||
                      !Same(t.localRotation(), slot.lastRotation);
        }
        if (changed) MarkPending(slot);
    }
}

void BulletWorld::ApplySettingsVersions() {
    if (settings_.matrixVersion() != matrixVersion_) {
        matrixVersion_ = settings_.matrixVersion();
        // Group and mask are handed to Bullet when an object is added, so a changed matrix means
        // adding everything again.
        for (const auto& slot : colliders_)
            MarkPending(*slot);
        for (const auto& body : bodies_)
            MarkBodyDirty(*body);
    }
    Flush();
    if (settings_.gravityVersion() != gravityVersion_) {
        gravityVersion_ = settings_.gravityVersion();
        bt_->world.setGravity(ToBt(settings_.gravity()));
        // The bodies opt out of the world's gravity, so each one that uses gravity gets the new
        // value itself and is woken to feel it.
        for (const auto& body : bodies_) {
            if (body->body->isKinematic() || !body->body->useGravity()) continue;
            body->rb->setGravity(ToBt(settings_.gravity()));
            body->rb->activate();
        }
    }
}

// Brings transforms, Move requests and forces into Bullet before the step. Each request is cleared
// as it is taken, so it acts once.
void BulletWorld::ReadBodies(float step) {
    for (const auto& owned : bodies_) {
        BodySlot& body = *owned;
        const Rigidbody& r = *body.body;
        detail::BodyLink& asked = *body.link;
        btRigidBody& rb = *body.rb;
        const Transform& t = *body.transform;
        const Vector3 position = t.position();
        const Quaternion rotation = t.rotation();
        const bool moved = !Same(position, body.lastPosition) || !Same(rotation, body.lastRotation);
        body.moveRequested = asked.hasMovePosition || asked.hasMoveRotation;
        if (moved || body.moveRequested) {
            body.lastPosition = position;
            body.lastRotation = rotation;
            // Later sources win: the simulated pose, then a transform that was moved, then the
            // requested position and rotation, each replacing just its own part.
            btTransform pose = rb.getWorldTransform();
            if (moved) pose = btTransform(ToBt(rotation), ToBt(position));
            if (asked.hasMovePosition) pose.setOrigin(ToBt(asked.movePosition));
            if (asked.hasMoveRotation) pose.setRotation(ToBt(asked.moveRotation));
            rb.setWorldTransform(pose);
            // A kinematic body sweeps from where it was, so that it pushes what it meets.
            if (!r.isKinematic() || body.fresh) rb.setInterpolationWorldTransform(pose);
            rb.activate();
            asked.hasMovePosition = asked.hasMoveRotation = false;
        }
        // From here on a moved kinematic body sweeps instead of being placed.
        body.fresh = false;
        if (r.isKinematic()) {
            // Dropped, not saved, so that old forces do not burst out when the body becomes
            // dynamic.
            asked.velocityChange = asked.force = Vector3::zero;
            continue;
        }
        if (body.dampingStep != step) ApplyDamping(body, step);
        if (!Same(asked.velocityChange, Vector3::zero)) {
            // Added to the velocity before the step, whereas the force below is spread over the
            // step by Bullet and divided by the mass there.
            rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(asked.velocityChange));
            rb.activate();
            asked.velocityChange = Vector3::zero;
        }
        if (!Same(asked.force, Vector3::zero)) {
            rb.applyCentralForce(ToBt(asked.force));
            rb.activate();
            asked.force = Vector3::zero;
        }
    }
}

// Moves static geometry and triggers whose transforms have changed. A carried trigger follows its
// body this way too: its transform moves with the body's object, so during a step it stands where
// the body was when the step began.
void BulletWorld::ReadStandalone() {
    for (const auto& owned : colliders_) {
        ColliderSlot& slot = *owned;
        btCollisionObject* object = slot.standalone.get();
        if (!object) continue;
        const Transform& t = *slot.transform;
        const Vector3 position = t.position();
        const Quaternion rotation = t.rotation();
        if (Same(position, slot.lastPosition) && Same(rotation, slot.lastRotation)) continue;
        slot.lastPosition = position;
        slot.lastRotation = rotation;
        object->setWorldTransform(
            btTransform(ToBt(rotation), ToBt(t.TransformPoint(slot.collider->center()))));
        // Needed because boxes of inactive objects are not refreshed by the step; without it,
        // static geometry would still be found at its old place.
        bt_->world.updateSingleAabb(object);
    }
}

void BulletWorld::WriteBodies() {
    for (const auto& owned : bodies_) {
        BodySlot& body = *owned;
        const btRigidBody& rb = *body.rb;
        // A kinematic body normally takes its pose from the transform, so it is written back only
        // after a Move request. Inactive dynamic bodies have not moved.
        if (body.body->isKinematic() ? !body.moveRequested : !rb.isActive()) continue;
        const btTransform& pose = rb.getWorldTransform();
        // A body at rest keeps its pose bit for bit; its transform needs nothing.
        if (std::memcmp(&pose, &body.writtenPose, sizeof pose) == 0) continue;
        body.writtenPose = pose;
        Transform& t = *body.transform;
        t.SetPosition(FromBt(pose.getOrigin()));
        t.SetRotation(RotationOf(pose.getBasis()));
        // Read back from the transform, which may round what it was given; otherwise the next
        // ReadBodies could take the difference for a move by the game.
        body.lastPosition = t.position();
        body.lastRotation = t.rotation();
    }
}

// Reports this step's touching trigger pairs to contacts_, first those decided exactly by the
// dispatcher, then those left to Bullet's manifolds. No pair comes from both, since an exactly
// decided pair keeps no manifold.
void BulletWorld::CollectContacts() {
    contacts_.BeginStep();
    for (const auto& [a, b] : bt_->dispatcher.touches) {
        // Checked per part because a body's mask is a union: with members on layers 9 and 10, a
        // trigger that collides with 9 alone still gets the pair, and the part on 10 must be
        // dropped.
        if (settings_.LayersCollide(a->layer, b->layer))
            contacts_.Touch(*a->collider, *b->collider);
    }
    btCollisionDispatcher& dispatcher = bt_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (!((o0->getCollisionFlags() | o1->getCollisionFlags()) &
              btCollisionObject::CF_NO_CONTACT_RESPONSE)) {
            continue;
        }
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            // Bullet also keeps points for shapes that are near but still apart; a positive
            // distance is such a gap.
            if (p.getDistance() > 0) continue;
            ColliderSlot* a = ResolveSlot(o0, p.m_index0);
            ColliderSlot* b = ResolveSlot(o1, p.m_index1);
            if (!a || !b || !settings_.LayersCollide(a->layer, b->layer)) continue;
            contacts_.Touch(*a->collider, *b->collider);
        }
    }
    contacts_.EndStep();
}

// Does the reading half of a step without simulating. Move requests and forces stay in the links
// for the next real step.
void BulletWorld::SyncTransforms() {
    PollChanges();
    ApplySettingsVersions();
    ReadStandalone();
    for (const auto& body : bodies_) {
        const Rigidbody& r = *body->body;
        btRigidBody& rb = *body->rb;
        const Transform& t = r.transform();
        const Vector3 position = t.position();
        const Quaternion rotation = t.rotation();
        if (Same(position, body->lastPosition) && Same(rotation, body->lastRotation)) continue;
        body->lastPosition = position;
        body->lastRotation = rotation;
        const btTransform pose(ToBt(rotation), ToBt(position));
        rb.setWorldTransform(pose);
        // A kinematic body keeps its old interpolation pose, so the next step still sees the
        // distance covered and pushes what is in the way.
        if (!r.isKinematic() || body->fresh) rb.setInterpolationWorldTransform(pose);
        rb.activate();
        // Queries walk the broadphase boxes, and no step follows here to refresh them.
        bt_->world.updateSingleAabb(&rb);
    }
}

void BulletWorld::Step(float step) {
    // Refuses zero, negative and NaN steps; the damping formula divides by the step.
    if (!(step > 0)) return;
    lastStep_ = step;
    // The order matters: changes are found before they are flushed, and bodies need their final
    // shapes and settings before poses and forces are read in.
    PollChanges();
    ApplySettingsVersions();
    ReadBodies(step);
    ReadStandalone();
    // Holds raw slot pointers, so it is emptied before each step and read just after it.
    bt_->dispatcher.touches.clear();
    // Zero substeps makes Bullet take one step of exactly this length instead of dividing it into
    // fixed ones.
    bt_->world.stepSimulation(step, 0);
    WriteBodies();
    CollectContacts();
}

void BulletWorld::OnFixedStep(float fixedDeltaTime) {
    if (settings_.autoSimulation()) Step(fixedDeltaTime);
}

Vector3 BulletWorld::Velocity(const BodySlot& slot) {
    return FromBt(slot.rb->getLinearVelocity());
}

void BulletWorld::SetVelocity(BodySlot& slot, const Vector3& velocity) {
    slot.rb->setLinearVelocity(ToBt(velocity));
    // A sleeping body would keep the new velocity without moving.
    slot.rb->activate();
}

Vector3 BulletWorld::AngularVelocity(const BodySlot& slot) {
    return FromBt(slot.rb->getAngularVelocity());
}

void BulletWorld::SetAngularVelocity(BodySlot& slot, const Vector3& velocity) {
    // Bullet turns a body by its angular velocity whatever its angular factor says.
    slot.rb->setAngularVelocity(slot.body->freezeRotation() ? btVector3(0, 0, 0) : ToBt(velocity));
    slot.rb->activate();
}

Vector3 BulletWorld::Position(const BodySlot& slot) {
    return FromBt(slot.rb->getWorldTransform().getOrigin());
}

Quaternion BulletWorld::Rotation(const BodySlot& slot) {
    return FromBt(slot.rb->getWorldTransform().getRotation());
}

// Places body and transform together at once; a null part stays as it is. The interpolation pose
// is set as well, so the jump is not taken for a sweep, and the last pose is recorded so that
// ReadBodies sees no outside move.
void BulletWorld::Teleport(BodySlot& slot, const Vector3* position, const Quaternion* rotation) {
    btRigidBody& rb = *slot.rb;
    btTransform pose = rb.getWorldTransform();
    Transform& t = *slot.transform;
    if (position) {
        pose.setOrigin(ToBt(*position));
        t.SetPosition(*position);
    }
    if (rotation) {
        pose.setRotation(ToBt(rotation->normalized()));
        t.SetRotation(*rotation);
    }
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    rb.activate();
    slot.lastPosition = t.position();
    slot.lastRotation = t.rotation();
    // A body waiting for its first Flush has no broadphase box to update yet.
    if (rb.isInWorld()) {
        if (BulletWorld* world = TryCurrent()) world->bt_->world.updateSingleAabb(&rb);
    }
}

bool BulletWorld::IsSleeping(const BodySlot& slot) {
    return slot.rb->getActivationState() == ISLAND_SLEEPING;
}

void BulletWorld::WakeUp(BodySlot& slot) {
    // Forced, as a plain activate passes over static and kinematic objects.
    slot.rb->activate(true);
}

bool BulletWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                          int layerMask, RaycastHit& hit) {
    const Vector3 dir = direction.normalized();
    // Stops on a zero direction and on a distance that is zero, negative or NaN; hit is left
    // untouched on a miss.
    if (Same(dir, Vector3::zero) || !(maxDistance > 0)) return false;
    // Takes in queued changes without polling transforms, so that a collider enabled a moment ago
    // is found.
    Flush();
    // Keeps the end point finite when maxDistance is infinite.
    const float length = std::min(maxDistance, Physics::kMaxRayDistance);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * length);
    ClosestSolidHit result(layerMask);
    bt_->world.rayTest(from, to, result);
    if (!result.collider) return false;
    // Bullet reports a fraction of the ray: 0.25 of a length of 8 is 2 units.
    hit.distance = result.m_closestHitFraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(result.normal).normalized();
    hit.collider = result.collider;
    return true;
}

// Finds candidates by walking the broadphase trees with the ball's box, then tests each part
// exactly. Works per collider, so a body with three members inside the ball gives three results.
QueryCount BulletWorld::OverlapSphere(const Vector3& center, float radius,
                                      std::span<Collider*> results, int layerMask) {
    // Refuses negative and NaN radii; zero is allowed and tests a single point.
    if (!(radius >= 0)) return {};
    Flush();
    struct Gather : btDbvt::ICollide {
        void Process(const btDbvtNode* leaf) override {
            const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (!(QueryLayers(object, true) & mask)) return;
            ForEachPart(*object,
                        [this](const ColliderSlot& slot, const detail::ConvexPrimitive& part) {
                            if ((LayerBit(slot.layer) & mask) && ball.Touches(part))
                                Add(slot.collider);
                        });
        }
        void Add(Collider* c) {
            // Counts on after the span is full: five touching colliders and room for two give 2
            // written and 5 found.
            if (count < out.size()) out[count++] = c;
            ++found;
        }
        detail::ConvexPrimitive ball;
        int mask;
        std::span<Collider*> out;
        std::size_t count = 0;
        std::size_t found = 0;
    };
    Gather gather;
    gather.ball = detail::ConvexPrimitive::Ball(ToBt(center), radius);
    gather.mask = layerMask;
    gather.out = results;
    const btDbvtVolume volume = btDbvtVolume::FromCR(gather.ball.center, radius);
    // The broadphase keeps its objects in more than one tree, and an empty one has no root.
    for (btDbvt& tree : bt_->broadphase.m_sets) {
        if (tree.m_root) tree.collideTVNoStackAlloc(tree.m_root, volume, bt_->queryStack, gather);
    }
    return {static_cast<int>(gather.count), static_cast<int>(gather.found)};
}

}  // namespace engine
