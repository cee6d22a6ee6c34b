/*
 * Draws a start position and direction in the emitter's local frame. The chosen shape yields a raw
 * point and direction, the module's own scale, rotation and position then place them, and the
 * direction may finally be blended with a random one. That blend also applies when the shape is
 * disabled, starting from forward at the origin.
 */
#include "engine/particles/ShapeModule.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

// A radius fraction in [1 - thickness, 1], uniform over the volume of a `dimensions`-ball shell.
float ShellFraction(RandomGenerator& random, float thickness, int dimensions) {
    const float inner = 1.0f - Mathf::Clamp01(thickness);
    const float d = static_cast<float>(dimensions);
    const float innerPow = std::pow(inner, d);
    // Interpolating between the powers and taking the root spreads points evenly instead of
    // crowding them at the centre. With thickness 1 in two dimensions, a draw of 0.25 gives 0.5;
    // thickness 0 always gives 1, the outer edge.
    const float u = Mathf::LerpUnclamped(innerPow, 1.0f, random.value());
    return std::pow(u, 1.0f / d);
}

}  // namespace

void ShapeModule::Sample(RandomGenerator& random, Vector3& outPosition,
                         Vector3& outDirection) const {
    Vector3 p = Vector3::zero;
    Vector3 d = Vector3::forward;
    if (enabled) {
        switch (shapeType) {
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere: {
                d = random.onUnitSphere();
                if (shapeType == ParticleSystemShapeType::Hemisphere && d.z < 0.0f) d.z = -d.z;
                p = d * (radius * ShellFraction(random, radiusThickness, 3));
                break;
            }
            case ParticleSystemShapeType::Circle: {
                const float a = random.value() * 2.0f * Mathf::PI;
                d = Vector3(std::cos(a), std::sin(a), 0.0f);
                p = d * (radius * ShellFraction(random, radiusThickness, 2));
                break;
            }
            case ParticleSystemShapeType::Cone: {
                const float a = random.value() * 2.0f * Mathf::PI;
                const float f = ShellFraction(random, radiusThickness, 2);
                const Vector3 out(std::cos(a), std::sin(a), 0.0f);
                p = out * (radius * f);
                // The lean grows with the distance from the axis, so that a zero radius still
                // fills the cone with directions.
                const float lean = Mathf::Clamp(angle, 0.0f, 90.0f) * f * Mathf::Deg2Rad;
                // An angle of 30 with f at 0.5 leans 15 degrees.
                d = out * std::sin(lean) + Vector3::forward * std::cos(lean);
                break;
            }
            case ParticleSystemShapeType::Box: {
                p = Vector3(random.value() - 0.5f, random.value() - 0.5f, random.value() - 0.5f);
                break;
            }
        }
        const Quaternion turn = Quaternion::Euler(rotation);
        p = turn * Vector3::Scale(p, scale) + position;
        // The direction is turned but not scaled, so an uneven scale cannot skew it.
        d = turn * d;
    }
    if (randomDirectionAmount > 0.0f) {
        const Vector3 mixed =
            Vector3::LerpUnclamped(d, random.onUnitSphere(), Mathf::Clamp01(randomDirectionAmount));
        // Blending nearly opposite directions half and half gives a vector too short to normalize,
        // so a fresh direction replaces it.
        d = mixed.sqrMagnitude() > 1e-8f ? mixed.normalized() : random.onUnitSphere();
    }
    outPosition = p;
    outDirection = d;
}

}  // namespace engine
