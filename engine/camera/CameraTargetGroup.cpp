/*
 * Reduces a weighted list of transforms to one sphere or box for a camera to frame. Sphere also
 * records the last centre found, and the group reports that centre once no member counts. Changes
 * to the list and LateUpdate therefore call Sphere just for this effect.
 */
#include "engine/camera/CameraTargetGroup.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// A member with zero weight stays listed but affects neither centre nor size, just like one whose
// transform is gone.
bool Counts(const CameraTargetGroup::Target& t) {
    return t.weight > 0.0f && t.target;
}

}  // namespace

void CameraTargetGroup::AddMember(Transform* target, float weight, float radius) {
    if (!target) return;
    Sphere();  // the centre an emptied group keeps is the one from just before the change
    // Adding a transform already in the list updates its weight and radius, so it is not counted
    // twice.
    if (const int i = FindMember(target); i >= 0) {
        targets_[static_cast<std::size_t>(i)].weight = weight;
        targets_[static_cast<std::size_t>(i)].radius = radius;
        return;
    }
    targets_.push_back({target, weight, radius});
}

void CameraTargetGroup::RemoveMember(Transform* target) {
    if (const int i = FindMember(target); i >= 0) {
        Sphere();
        targets_.erase(targets_.begin() + i);
    }
}

int CameraTargetGroup::FindMember(const Transform* target) const {
    if (!target) return -1;
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        if (targets_[i].target.get() == target) return static_cast<int>(i);
    }
    return -1;
}

bool CameraTargetGroup::IsEmpty() const {
    return std::none_of(targets_.begin(), targets_.end(), Counts);
}

// The centre is the weighted mean, and the radius reaches the far edge of the furthest member.
// Members at x = 0 with weight 1 and x = 10 with weight 3, each of radius 1, give centre 7.5 and
// radius 8.5. Weight shifts the centre but does not let a member fall outside.
BoundingSphere CameraTargetGroup::Sphere() const {
    Vector3 sum = Vector3::zero;
    float totalWeight = 0.0f;
    for (const Target& t : targets_) {
        if (!Counts(t)) continue;
        sum += t.target->position() * t.weight;
        totalWeight += t.weight;
    }
    // Returns before the cache is written, so an empty group cannot overwrite its remembered
    // centre. A group that never had one uses its own position.
    if (totalWeight <= 0.0f) return {hasCenter_ ? lastCenter_ : transform().position(), 0.0f};
    const Vector3 center = sum / totalWeight;
    float radius = 0.0f;
    for (const Target& t : targets_) {
        if (!Counts(t)) continue;
        radius = Mathf::Max(
            radius, Vector3::Distance(center, t.target->position()) + Mathf::Max(0.0f, t.radius));
    }
    lastCenter_ = center;
    hasCenter_ = true;
    return {center, radius};
}

Bounds CameraTargetGroup::BoundingBox() const {
    bool any = false;
    Bounds box(hasCenter_ ? lastCenter_ : transform().position(), Vector3::zero);
    for (const Target& t : targets_) {
        if (!Counts(t)) continue;
        const float r = Mathf::Max(0.0f, t.radius);
        const Bounds member(t.target->position(), Vector3(2.0f * r, 2.0f * r, 2.0f * r));
        // The first member replaces the starting box, or the fallback point would be included in
        // the result.
        if (any) {
            box.Encapsulate(member);
        } else {
            box = member;
            any = true;
        }
    }
    return box;
}

void CameraTargetGroup::LateUpdate() {
    // Members destroyed since the last frame leave for good, so the list does not fill with
    // the dead of earlier waves.
    std::erase_if(targets_, [](const Target& t) { return !t.target; });
    // Refreshes the remembered centre each frame, so it stays recent even if nothing else asks for
    // the sphere.
    Sphere();
}

}  // namespace engine
