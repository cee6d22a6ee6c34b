// The exact contact tests of balls, boxes and capsules, checked against Bullet's own narrowphase:
// for random pairs placed at random, every pair whose answer is clear (the same with both shapes
// grown and shrunk by a few centimetres, more than Bullet's collision margin) must get the answer
// that Bullet's contact manifold gives, the one trigger contacts were read from.

#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <memory>
#include <random>
#include <string>

#include "engine/physics/internal/ConvexPrimitive.h"

using engine::detail::ConvexPrimitive;

namespace {

enum class Shape { Ball, Box, Capsule };
const char* Name(Shape s) {
    return s == Shape::Ball ? "ball" : s == Shape::Box ? "box" : "capsule";
}

// A shape's sizes; `grow` is added to every one of them.
struct Sizes {
    Shape shape;
    btVector3 half;  // box
    btScalar radius;
    btScalar halfSegment;
    int axis;

    std::unique_ptr<btConvexShape> Make(btScalar grow = 0) const {
        switch (shape) {
            case Shape::Ball:
                return std::make_unique<btSphereShape>(radius + grow);
            case Shape::Box: {
                auto box = std::make_unique<btBoxShape>(half + btVector3(grow, grow, grow));
                return box;
            }
            case Shape::Capsule:
                if (axis == 0)
                    return std::make_unique<btCapsuleShapeX>(radius + grow, 2 * halfSegment);
                if (axis == 2)
                    return std::make_unique<btCapsuleShapeZ>(radius + grow, 2 * halfSegment);
                return std::make_unique<btCapsuleShape>(radius + grow, 2 * halfSegment);
        }
        return nullptr;
    }
};

bool Exact(const Sizes& a, const btTransform& pa, const Sizes& b, const btTransform& pb,
           btScalar grow) {
    ConvexPrimitive x, y;
    EXPECT_TRUE(ConvexPrimitive::Of(*a.Make(grow), pa, x));
    EXPECT_TRUE(ConvexPrimitive::Of(*b.Make(grow), pb, y));
    const bool touches = x.Touches(y);
    EXPECT_EQ(touches, y.Touches(x)) << "the test is symmetric";
    return touches;
}

// Bullet's answer as trigger contacts read it: a contact point at or below zero distance in the
// manifold of a trigger pair.
class BulletReference {
public:
    BulletReference() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {}

    bool Touch(const Sizes& a, const btTransform& pa, const Sizes& b, const btTransform& pb) {
        const auto shapeA = a.Make();
        const auto shapeB = b.Make();
        btCollisionObject oa, ob;
        oa.setCollisionShape(shapeA.get());
        ob.setCollisionShape(shapeB.get());
        oa.setWorldTransform(pa);
        ob.setWorldTransform(pb);
        oa.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
        world_.addCollisionObject(&oa);
        world_.addCollisionObject(&ob);
        world_.performDiscreteCollisionDetection();
        bool touching = false;
        for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
            for (int k = 0; k < m->getNumContacts(); ++k)
                touching = touching || m->getContactPoint(k).getDistance() <= 0;
        }
        world_.removeCollisionObject(&ob);
        world_.removeCollisionObject(&oa);
        return touching;
    }

private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
};

TEST(ConvexPrimitiveTest, AgreesWithBulletOnEveryClearPairOfShapes) {
    // Larger than Bullet's 4 cm margin, which rounds the corners of its boxes.
    constexpr btScalar kClear = 0.05f;
    constexpr int kPlacements = 1500;
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<float> size(0.2f, 1.5f);
    std::uniform_real_distribution<float> segment(0.0f, 1.5f);
    std::uniform_real_distribution<float> offset(-2.5f, 2.5f);
    std::normal_distribution<float> gauss;
    auto sizes = [&](Shape s) {
        return Sizes{s, btVector3(size(rng), size(rng), size(rng)), size(rng), segment(rng),
                     static_cast<int>(rng() % 3)};
    };
    auto pose = [&] {
        btQuaternion q(gauss(rng), gauss(rng), gauss(rng), gauss(rng));
        q.normalize();
        return btTransform(q, btVector3(offset(rng), offset(rng), offset(rng)));
    };

    BulletReference bullet;
    for (const Shape sa : {Shape::Ball, Shape::Box, Shape::Capsule}) {
        for (const Shape sb : {Shape::Ball, Shape::Box, Shape::Capsule}) {
            SCOPED_TRACE(std::string(Name(sa)) + " against " + Name(sb));
            int touching = 0, apart = 0;
            for (int i = 0; i < kPlacements; ++i) {
                const Sizes a = sizes(sa), b = sizes(sb);
                const btTransform pa = pose(), pb = pose();
                const bool grown = Exact(a, pa, b, pb, kClear);
                const bool shrunk = Exact(a, pa, b, pb, -kClear);
                if (grown != shrunk) continue;
                ASSERT_EQ(Exact(a, pa, b, pb, 0), grown) << "placement " << i;
                ASSERT_EQ(bullet.Touch(a, pa, b, pb), grown) << "placement " << i;
                (grown ? touching : apart)++;
            }
            // Both answers must have been put to the test many times.
            EXPECT_GT(touching, kPlacements / 10);
            EXPECT_GT(apart, kPlacements / 10);
        }
    }
}

TEST(ConvexPrimitiveTest, TouchingCountsAndTheSmallestGapDoesNot) {
    const btTransform at = btTransform::getIdentity();
    auto moved = [](const btVector3& to, const btQuaternion& q = btQuaternion::getIdentity()) {
        return btTransform(q, to);
    };
    const btQuaternion turned(btVector3(0, 1, 0), SIMD_PI / 4);
    struct Case {
        const char* what;
        Sizes a;
        btTransform pa;
        Sizes b;
        btVector3 touchingAt;  // b's place where the two just touch, approached along +x
        bool exactInFloats;    // the touching place is exact in single precision
        btQuaternion bTurn = btQuaternion::getIdentity();
    };
    const Sizes ball{Shape::Ball, {}, 1, 0, 1};
    const Sizes cube{Shape::Box, {1, 1, 1}, 0, 0, 1};
    const Sizes upright{Shape::Capsule, {}, 0.5f, 1, 1};
    const Sizes lying{Shape::Capsule, {}, 0.5f, 1, 0};
    const Case cases[] = {
        {"balls", ball, at, ball, {-2, 0, 0}, true},
        {"ball on a box face", cube, at, ball, {-2, 0.5f, 0.5f}, true},
        {"ball on a turned box's edge",
         cube,
         moved({0, 0, 0}, turned),
         ball,
         {-(SIMDSQRT12 * 2 + 1), 0, 0},
         false},
        {"capsule tip on a box face", cube, at, lying, {-2.5f, 0, 0}, true},
        {"capsule side on a ball", ball, at, upright, {-1.5f, 0.75f, 0}, true},
        {"capsules side by side", upright, at, upright, {-1, 0.5f, 0}, true},
        {"boxes face to face", cube, at, cube, {-2, 0.5f, 0.5f}, true},
        {"box face on a turned box's edge",
         cube,
         moved({0, 0, 0}, turned),
         cube,
         {-(SIMDSQRT12 * 2 + 1), 0, 0},
         false},
        // Only the cross product of the two edges separates these.
        {"crossed edges of boxes turned about different axes",
         cube,
         moved({0, 0, 0}, turned),
         cube,
         {-SIMDSQRT12 * 4, 0, 0},
         false,
         btQuaternion(btVector3(0, 0, 1), SIMD_PI / 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const btScalar near = c.exactInFloats ? 0.0f : 1e-4f;
        for (const btScalar gap : {-near, -0.25f, 1e-3f}) {
            const btTransform pb = moved(c.touchingAt - btVector3(gap, 0, 0), c.bTurn);
            EXPECT_EQ(Exact(c.a, c.pa, c.b, pb, 0), gap <= 0) << "gap " << gap;
        }
    }
}

}  // namespace
