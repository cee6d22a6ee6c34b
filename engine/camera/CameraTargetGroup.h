#pragma once
// A set of transforms that a camera rig keeps in view. Each member has a weight (how strongly it
// pulls the centre; 0 leaves it out entirely) and a radius (how much room it needs around its
// position). Members whose objects were destroyed drop out by themselves.
//
// The centre is the weighted average of the members' positions; the sphere around it reaches the
// far side of every member's own sphere. When no member counts, the centre stays where it was
// last, just before its last member left (at first, the group's own position) and the radius is 0.

#include <vector>

#include "engine/camera/BoundingSphere.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"

namespace engine {

class Transform;

class CameraTargetGroup : public Behaviour {
public:
    struct Target {
        Ref<Transform> target;
        float weight = 1.0f;
        float radius = 1.0f;
    };

    // Adding a transform that is already a member updates its weight and radius.
    void AddMember(Transform* target, float weight, float radius);
    void RemoveMember(Transform* target);
    // Index into members(), or -1.
    int FindMember(const Transform* target) const;
    // No live member with a weight above 0.
    bool IsEmpty() const;

    const std::vector<Target>& members() const { return targets_; }

    Vector3 center() const { return Sphere().position; }
    // Holds every counting member's sphere; a zero box at the last centre when empty.
    Bounds BoundingBox() const;
    BoundingSphere Sphere() const;

    void LateUpdate() override;

private:
    std::vector<Target> targets_;
    // Refreshed by every computation, by each change of members and after each frame.
    mutable Vector3 lastCenter_;
    mutable bool hasCenter_ = false;
};

}  // namespace engine
