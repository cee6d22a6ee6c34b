#include "engine/physics/Rigidbody.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (!slot_) return;
    if (BulletWorld* world = BulletWorld::TryCurrent()) world->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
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
    return slot_ ? BulletWorld::Velocity(*this) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    velocity_ = velocity;
    if (slot_) BulletWorld::SetVelocity(*this, velocity);
}

Vector3 Rigidbody::angularVelocity() const {
    return slot_ ? BulletWorld::AngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    angularVelocity_ = velocity;
    if (slot_) BulletWorld::SetAngularVelocity(*this, velocity);
}

Vector3 Rigidbody::position() const {
    return slot_ ? BulletWorld::Position(*this) : transform().position();
}

void Rigidbody::SetPosition(const Vector3& position) {
    if (slot_) {
        BulletWorld::Teleport(*this, &position, nullptr);
    } else {
        transform().SetPosition(position);
    }
}

Quaternion Rigidbody::rotation() const {
    return slot_ ? BulletWorld::Rotation(*this) : transform().rotation();
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    if (slot_) {
        BulletWorld::Teleport(*this, nullptr, &rotation);
    } else {
        transform().SetRotation(rotation);
    }
}

void Rigidbody::MovePosition(const Vector3& position) {
    hasMovePosition_ = true;
    movePosition_ = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    hasMoveRotation_ = true;
    moveRotation_ = rotation.normalized();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingForce_ += force * mass_;
            break;
        case ForceMode::Impulse:
            pendingVelocityChange_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius,
                                  ForceMode mode) {
    const Vector3 away = this->position() - position;
    const float distance = away.magnitude();
    float falloff = 1.0f;
    if (radius > 0.0f) {
        if (distance >= radius) return;
        falloff = 1.0f - distance / radius;
    }
    const Vector3 direction = distance > Vector3::kEpsilon ? away / distance : Vector3::up;
    AddForce(direction * (force * falloff), mode);
}

bool Rigidbody::IsSleeping() const {
    return slot_ && BulletWorld::IsSleeping(*this);
}

void Rigidbody::WakeUp() {
    if (slot_) BulletWorld::WakeUp(*this);
}

void Rigidbody::OnEnable() {
    BulletWorld::Current().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (BulletWorld* world = BulletWorld::TryCurrent()) world->RemoveBody(*this);
}

void Rigidbody::SettingsChanged() {
    if (!slot_) return;
    if (BulletWorld* world = BulletWorld::TryCurrent()) world->BodySettingsChanged(*this);
}

}  // namespace engine
