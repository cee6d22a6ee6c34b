#pragma once
// Where particles are born and which way they start moving, in the system's local frame.
//
// Sphere and hemisphere emit outwards from their centre (the hemisphere towards +Z); circle lies
// in the XY plane and emits outwards within it; cone starts on a disc in the XY plane and emits
// towards +Z, leaning out by up to `angle` at the rim; box fills the unit cube (sized by `scale`)
// and emits towards +Z. `radiusThickness` is the share of the radius emission comes from: 0 the
// surface (or rim) only, 1 the whole volume (or disc). The result is scaled by `scale`, turned by
// `rotation` (Euler angles) and moved by `position`.

#include "engine/math/RandomGenerator.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystemEnums.h"

namespace engine {

struct ShapeModule {
    // Without a shape particles start at the origin and move towards +Z.
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1.0f;
    float radiusThickness = 1.0f;
    float angle = 25.0f;  // cone half-angle in degrees, in [0, 90]
    // 0 keeps the shape's direction, 1 makes it fully random.
    float randomDirectionAmount = 0.0f;
    Vector3 position = Vector3::zero;
    Vector3 rotation = Vector3::zero;
    Vector3 scale = Vector3::one;

    // A start position and a unit direction. Allocates nothing.
    void Sample(RandomGenerator& random, Vector3& outPosition, Vector3& outDirection) const;
};

}  // namespace engine
