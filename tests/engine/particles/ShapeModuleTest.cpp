/*
 * Samples each emitter shape thousands of times with a seeded generator and checks where births
 * lie and which way they head. Each case pairs a test that every sample must pass with a measure
 * whose mean must fall in a range. The first catches samples off the shape, the second an uneven
 * spread.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/RandomGenerator.h"
#include "engine/particles/ShapeModule.h"

using namespace engine;

namespace {

ShapeModule Shape(ParticleSystemShapeType type, float radius, float thickness) {
    ShapeModule shape;
    shape.shapeType = type;
    shape.radius = radius;
    shape.radiusThickness = thickness;
    return shape;
}

bool Near(float a, float b) {
    return std::fabs(a - b) < 1e-4f;
}

// In degrees from +z, the axis that cones open along.
float ConeAngle(const Vector3& d) {
    return Vector3::Angle(d, Vector3::forward);
}

// Every sample must lie in the shape, and the mean of a measure over a seeded sample must land
// where a uniform spread over the shape puts it.
TEST(ShapeModule, SamplesStayInTheirShapeAndSpreadEvenly) {
    using Type = ParticleSystemShapeType;
    struct Case {
        std::string name;
        ShapeModule shape;
        std::function<bool(const Vector3&, const Vector3&)> inside;
        std::function<float(const Vector3&, const Vector3&)> measure;
        float low, high;
    };
    // Measures are picked so that an even spread gives a known mean. In a ball, (r / R) cubed is
    // even over 0..1, mean 0.5; the shell first subtracts its inner share, 0.5 cubed = 0.125, and
    // divides by the remaining 0.875. Height in a unit hemisphere averages 3/8, squared radius in
    // a unit disc 0.5. The cone's angle grows from the centre to 25 degrees at the rim in step
    // with the radius, which averages 2/3 of the full one.
    std::vector<Case> cases = {
        {"sphere surface", Shape(Type::Sphere, 2.0f, 0.0f),
         [](auto& p, auto& d) { return Near(p.magnitude(), 2.0f) && p / 2.0f == d; },
         [](auto& p, auto&) { return p.z; }, -0.1f, 0.1f},
        {"sphere volume", Shape(Type::Sphere, 2.0f, 1.0f),
         [](auto& p, auto& d) { return p.magnitude() <= 2.0f && Vector3::Dot(p, d) >= 0.0f; },
         [](auto& p, auto&) { return std::pow(p.magnitude() / 2.0f, 3.0f); }, 0.47f, 0.53f},
        {"sphere shell of half the radius", Shape(Type::Sphere, 2.0f, 0.5f),
         [](auto& p, auto&) { return p.magnitude() >= 1.0f - 1e-4f && p.magnitude() <= 2.0f; },
         [](auto& p, auto&) { return (std::pow(p.magnitude() / 2.0f, 3.0f) - 0.125f) / 0.875f; },
         0.47f, 0.53f},
        {"hemisphere volume", Shape(Type::Hemisphere, 1.0f, 1.0f),
         [](auto& p, auto& d) { return p.z >= 0.0f && d.z >= 0.0f && p.magnitude() <= 1.0f; },
         [](auto& p, auto&) { return p.z; }, 0.35f, 0.40f},
        {"circle area", Shape(Type::Circle, 1.0f, 1.0f),
         [](auto& p, auto& d) { return p.z == 0.0f && d.z == 0.0f && p.magnitude() <= 1.0f; },
         [](auto& p, auto&) { return p.sqrMagnitude(); }, 0.47f, 0.53f},
        {"circle edge", Shape(Type::Circle, 3.0f, 0.0f),
         [](auto& p, auto&) { return p.z == 0.0f && Near(p.magnitude(), 3.0f); },
         [](auto& p, auto&) { return p.x / 3.0f; }, -0.1f, 0.1f},
        {"cone rim", Shape(Type::Cone, 1.0f, 0.0f),
         [](auto& p, auto& d) {
             return p.z == 0.0f && Near(p.magnitude(), 1.0f) &&
                    std::fabs(ConeAngle(d) - 25.0f) < 0.01f;
         },
         [](auto&, auto& d) { return ConeAngle(d); }, 24.99f, 25.01f},
        {"cone base", Shape(Type::Cone, 1.0f, 1.0f),
         [](auto& p, auto& d) { return p.magnitude() <= 1.0f && ConeAngle(d) <= 25.01f; },
         [](auto&, auto& d) { return ConeAngle(d) / 25.0f; }, 0.63f, 0.70f},
        {"box", Shape(Type::Box, 1.0f, 1.0f),
         [](auto& p, auto& d) {
             // The limits are half of the scale (2, 4, 6) set after the list.
             return std::fabs(p.x) <= 1.0f && std::fabs(p.y) <= 2.0f && std::fabs(p.z) <= 3.0f &&
                    d == Vector3::forward;
         },
         [](auto& p, auto&) { return std::fabs(p.x); }, 0.47f, 0.53f},
        {"circle turned upright and moved", Shape(Type::Circle, 1.0f, 0.0f),
         [](auto& p, auto&) {
             // The quarter turn about x lays the ring in the x-z plane, so y stays at the offset
             // of 2.
             return Near(p.y, 2.0f) && Near((p - Vector3(0.0f, 2.0f, 0.0f)).magnitude(), 1.0f);
         },
         [](auto& p, auto&) { return p.z; }, -0.1f, 0.1f},
        {"cone with random directions", Shape(Type::Cone, 1.0f, 1.0f),
         [](auto&, auto& d) { return Near(d.magnitude(), 1.0f); },
         [](auto&, auto& d) { return d.z; }, -0.1f, 0.1f},
        {"no shape", Shape(Type::Sphere, 5.0f, 1.0f),
         [](auto& p, auto& d) { return p == Vector3::zero && d == Vector3::forward; },
         [](auto&, auto&) { return 0.0f; }, 0.0f, 0.0f},
    };
    // These indexes follow the order of the list above, so a case inserted in the middle shifts
    // them.
    cases[8].shape.scale = Vector3(2.0f, 4.0f, 6.0f);
    cases[9].shape.rotation = Vector3(90.0f, 0.0f, 0.0f);
    cases[9].shape.position = Vector3(0.0f, 2.0f, 0.0f);
    // Without this the cone's directions keep z above 0.9, the cosine of 25 degrees; fully random
    // ones average 0.
    cases[10].shape.randomDirectionAmount = 1.0f;
    cases[11].shape.enabled = false;

    constexpr int kSamples = 4000;
    for (const Case& c : cases) {
        // A new generator for each case makes its result independent of the cases before it.
        RandomGenerator random(42);
        double sum = 0.0;
        int outside = 0;
        for (int i = 0; i < kSamples; ++i) {
            Vector3 p, d;
            c.shape.Sample(random, p, d);
            // Counted rather than asserted, so a broken shape reports one failure and not
            // thousands.
            if (!c.inside(p, d)) ++outside;
            sum += c.measure(p, d);
        }
        EXPECT_EQ(outside, 0) << c.name;
        const double mean = sum / kSamples;
        EXPECT_GE(mean, c.low) << c.name;
        EXPECT_LE(mean, c.high) << c.name;
    }
}

}  // namespace
