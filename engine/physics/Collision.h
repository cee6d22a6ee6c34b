#pragma once
// A contact between two solid colliders as one side sees it: the other collider and the points
// where they touch, at most kMaxContacts of them, held inline so that passing one around
// allocates nothing. The physics step reports trigger contacts only; a Collision is filled by
// whoever reports a solid one (a game's own contact query, a test).

#include <array>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

struct ContactPoint {
    Vector3 point = Vector3::zero;
    // From the other collider towards this side.
    Vector3 normal = Vector3::zero;
    // Negative while the two overlap.
    float separation = 0.0f;
};

class Collision {
public:
    static constexpr int kMaxContacts = 4;

    Collision() = default;
    explicit Collision(Collider& other) : collider(&other) {}

    Ref<Collider> collider;

    int contactCount() const { return count_; }
    const ContactPoint& GetContact(int index) const {
        return contacts_[static_cast<std::size_t>(index)];
    }
    // Contacts past kMaxContacts are dropped.
    void AddContact(const ContactPoint& contact) {
        if (count_ < kMaxContacts) contacts_[static_cast<std::size_t>(count_++)] = contact;
    }

private:
    std::array<ContactPoint, kMaxContacts> contacts_{};
    int count_ = 0;
};

}  // namespace engine
