/*
 * Holds a body's settings and requested motion, and passes them to the Bullet world while
 * link_.slot points at the world's record. Without a slot, velocities live in the link and the
 * pose in the transform. Forces and Move requests gather in the link in either case, until the
 * world's next step takes them. Changed settings are announced through SettingsChanged, and the
 * world reads them back through the accessors.
 */
#include "engine/physics/Rigidbody.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/physics/internal/BulletWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (!link_.slot) return;
    // A world that went first has already emptied the slot; TryCurrent also copes with a runtime
    // that is gone.
    if (BulletWorld* world = BulletWorld::TryCurrent()) world->RemoveBody(*link_.slot);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negation so that NaN is refused too.
    if (!(mass > 0.0f)) {
        Debug::LogError("Rigidbody mass must be above zero; " + std::to_string(mass) +
                            " is refused and the mass stays " + std::to_string(mass_),
                        this);
        return;
    }
    mass_ = mass;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    SettingsChanged();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    if (freezeRotation_ == freeze) return;
    freezeRotation_ = freeze;
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = Mathf::Max(drag, 0.0f);
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = Mathf::Max(drag, 0.0f);
    SettingsChanged();
}

Vector3 Rigidbody::velocity() const {
    return link_.slot ? BulletWorld::Velocity(*link_.slot) : link_.velocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    // The link's copy matters while the body is out of the world; when it leaves, the world
    // overwrites this with the simulated velocity.
    link_.velocity = velocity;
    if (link_.slot) BulletWorld::SetVelocity(*link_.slot, velocity);
}

Vector3 Rigidbody::angularVelocity() const {
    return link_.slot ? BulletWorld::AngularVelocity(*link_.slot) : link_.angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    link_.angularVelocity = velocity;
    if (link_.slot) BulletWorld::SetAngularVelocity(*link_.slot, velocity);
}

Vector3 Rigidbody::position() const {
    return link_.slot ? BulletWorld::Position(*link_.slot) : transform().position();
}

void Rigidbody::SetPosition(const Vector3& position) {
    if (link_.slot) {
        // The null argument leaves the rotation as it is.
        BulletWorld::Teleport(*link_.slot, &position, nullptr);
    } else {
        transform().SetPosition(position);
    }
}

Quaternion Rigidbody::rotation() const {
    return link_.slot ? BulletWorld::Rotation(*link_.slot) : transform().rotation();
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    if (link_.slot) {
        BulletWorld::Teleport(*link_.slot, nullptr, &rotation);
    } else {
        transform().SetRotation(rotation);
    }
}

void Rigidbody::MovePosition(const Vector3& position) {
    link_.hasMovePosition = true;
    link_.movePosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    link_.hasMoveRotation = true;
    link_.moveRotation = rotation.normalized();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            link_.force += force;
            break;
        case ForceMode::Acceleration:
            // The link holds newtons, which the step divides by the mass: acceleration 3 on mass 2
            // is stored as 6 and gives 3 again.
            link_.force += force * mass_;
            break;
        case ForceMode::Impulse:
            link_.velocityChange += force / mass_;
            break;
        case ForceMode::VelocityChange:
            link_.velocityChange += force;
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius,
                                  ForceMode mode) {
    const Vector3 away = this->position() - position;
    const float distance = away.magnitude();
    float falloff = 1.0f;
    if (radius > 0.0f) {
        // At or beyond the radius nothing is added. Inside, force 100 with radius 4 at distance 1
        // has falloff 0.75 and pushes with 75.
        if (distance >= radius) return;
        falloff = 1.0f - distance / radius;
    }
    // Dividing by a distance near zero would give a meaningless direction.
    const Vector3 direction = distance > Vector3::kEpsilon ? away / distance : Vector3::up;
    AddForce(direction * (force * falloff), mode);
}

bool Rigidbody::IsSleeping() const {
    return link_.slot && BulletWorld::IsSleeping(*link_.slot);
}

void Rigidbody::WakeUp() {
    if (link_.slot) BulletWorld::WakeUp(*link_.slot);
}

void Rigidbody::OnEnable() {
    BulletWorld::Current().AddBody(*this, link_);
}

void Rigidbody::OnDisable() {
    if (!link_.slot) return;
    if (BulletWorld* world = BulletWorld::TryCurrent()) world->RemoveBody(*link_.slot);
}

void Rigidbody::SettingsChanged() {
    // Out of the world there is nothing to update: AddBody marks the body dirty, and its rebuild
    // reads the current settings.
    if (!link_.slot) return;
    if (BulletWorld* world = BulletWorld::TryCurrent()) world->BodySettingsChanged(*link_.slot);
}

}  // namespace engine
