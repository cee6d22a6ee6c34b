// The physics step and queries. Balls on a ground box are pulled towards the centre every step, as
// a wave of enemies closes on the warrior, so that they keep pressing against each other and the
// ground; 0 or 20 trigger zones (boxes turned about the vertical, balls and lying capsules) sit
// inside the crowd and hold bodies all the time. The engine's step and, side by side, the same
// bodies in a bare Bullet world are timed in each iteration. Reported: per_body (our step per
// body), bare_per_body, ratio (our step over the bare one: without zones it is the layer's
// overhead, which aims at most 20 %), zone_pairs (trigger pairs held per step, so that a zone that
// holds nothing shows), contacts (touching manifolds per step in the bare world) and allocs
// (operator new and Bullet's own allocator, per step; steady state should make none). The cost of
// the zones is the step with them less the step without. Queries report per_query.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/BulletWorld.h"

namespace {

// Bullet's allocations do not pass through operator new, so they are added to the same counter
// here; otherwise the allocs figures would miss them.
void* CountedBulletAlloc(std::size_t size) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void BulletFree(void* p) {
    std::free(p);
}

// Before any Bullet object exists.
[[maybe_unused]] const bool kBulletCounted = [] {
    // This initialiser runs before main, so both worlds are built with this pair in place.
    // Switching later could hand BulletFree a block that another allocator made.
    btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree);
    // The flag is global to Bullet and so covers both worlds. Without it, resting balls would fall
    // asleep and the step would skip most of their work.
    gDisableDeactivation = true;
    return true;
}();

constexpr float kStep = 0.02f;
constexpr float kSpacing = 1.2f;
constexpr float kBallRadius = 0.5f;
// Newtons towards the centre on a ball of 1 kg: a brisk walk that a crowd in front stops.
constexpr float kPull = 15.0f;
constexpr float kGoldenAngle = 2.39996323f;

// Finds the smallest square grid that holds the balls: 50 gives 8, 200 gives 15 and 800 gives 29.
// The result is at least 1, so BallAt never divides by zero.
int Columns(int bodies) {
    int c = 1;
    while (c * c < bodies)
        ++c;
    return c;
}

engine::Vector3 BallAt(int i, int columns) {
    const float offset = static_cast<float>(columns - 1) * kSpacing * 0.5f;
    return {static_cast<float>(i % columns) * kSpacing - offset, kBallRadius,
            static_cast<float>(i / columns) * kSpacing - offset};
}

// The crowd packs into a disc of about this radius.
float CrowdRadius(int bodies) {
    return std::sqrt(static_cast<float>(bodies) / 3.14159265f) * 2 * kBallRadius;
}

enum class ZoneShape { Box, Ball, Capsule };

struct Zone {
    ZoneShape shape;
    engine::Vector3 position;
    float yaw;  // degrees about the vertical
};

// Spread over the inner part of the crowd, where it stays packed.
Zone ZoneAt(int i, int zones, int bodies) {
    const float r = 0.7f * CrowdRadius(bodies) *
                    std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(zones));
    const float a = kGoldenAngle * static_cast<float>(i);
    return {static_cast<ZoneShape>(i % 3),
            {r * std::cos(a), 1, r * std::sin(a)},
            37.0f * static_cast<float>(i)};
}

btVector3 ToBt(const engine::Vector3& v) {
    return {v.x, v.y, v.z};
}

btVector3 PullAt(const btVector3& position) {
    btVector3 toCentre(-position.x(), 0, -position.z());
    const btScalar d = toCentre.length();
    return d > 1e-3f ? toCentre * (kPull / d) : btVector3(0, 0, 0);
}

// The same bodies in Bullet alone: what our step is measured against.
struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(200, 0.5f, 200)};
    btSphereShape ballShape{kBallRadius};
    btBoxShape boxZone{btVector3(1.5f, 1, 1.5f)};
    btSphereShape ballZone{1.5f};
    btCapsuleShapeX capsuleZone{1.0f, 2.0f};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> triggers;

    BareWorld(int n, int zones) {
        world.setGravity(btVector3(0, -9.81f, 0));
        btTransform pose = btTransform::getIdentity();
        pose.setOrigin(btVector3(0, -0.5f, 0));
        bodies.push_back(std::make_unique<btRigidBody>(0, nullptr, &groundShape));
        bodies.back()->setWorldTransform(pose);
        world.addRigidBody(bodies.back().get());
        const int columns = Columns(n);
        btVector3 inertia;
        ballShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < n; ++i) {
            pose.setOrigin(ToBt(BallAt(i, columns)));
            bodies.push_back(std::make_unique<btRigidBody>(1, nullptr, &ballShape, inertia));
            bodies.back()->setWorldTransform(pose);
            bodies.back()->setDamping(0, 0.05f);
            world.addRigidBody(bodies.back().get());
        }
        for (int i = 0; i < zones; ++i) {
            const Zone z = ZoneAt(i, zones, n);
            auto trigger = std::make_unique<btCollisionObject>();
            trigger->setCollisionShape(z.shape == ZoneShape::Box ? &boxZone
                                       : z.shape == ZoneShape::Ball
                                           ? static_cast<btCollisionShape*>(&ballZone)
                                           : &capsuleZone);
            trigger->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
            btTransform at(btQuaternion(btVector3(0, 1, 0), z.yaw * SIMD_RADS_PER_DEG),
                           ToBt(z.position));
            trigger->setWorldTransform(at);
            world.addCollisionObject(
                trigger.get(), btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            triggers.push_back(std::move(trigger));
        }
    }
    ~BareWorld() {
        for (auto& t : triggers)
            world.removeCollisionObject(t.get());
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
    }
    void Pull() {
        for (std::size_t i = 1; i < bodies.size(); ++i)
            bodies[i]->applyCentralForce(PullAt(bodies[i]->getWorldTransform().getOrigin()));
    }
    int TouchingManifolds() {
        int touching = 0;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
            touching += dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
        return touching;
    }
};

// Gives the zones a handler to call, so the engine's step includes delivering trigger events,
// which the bare world has no counterpart for.
class TouchCounter : public engine::Component {
public:
    int touching = 0;
    void OnTriggerEnter(engine::Collider&) override { ++touching; }
    void OnTriggerExit(engine::Collider&) override { --touching; }
};

// The engine's scene: a World ground, Enemy balls, trigger zones. Returns the balls' bodies.
std::vector<engine::Rigidbody*> BuildScene(int n, int zones) {
    using namespace engine;
    GameObject& ground = GameObject::Create("ground");
    ground.SetLayer(LayerMask::NameToLayer("World"));
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({400, 1, 400});
    const int columns = Columns(n);
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < n; ++i) {
        GameObject& ball = GameObject::Create("ball");
        ball.SetLayer(LayerMask::NameToLayer("Enemy"));
        ball.transform().SetPosition(BallAt(i, columns));
        ball.AddComponent<SphereCollider>().SetRadius(kBallRadius);
        balls.push_back(&ball.AddComponent<Rigidbody>());
    }
    for (int i = 0; i < zones; ++i) {
        const Zone z = ZoneAt(i, zones, n);
        GameObject& zone = GameObject::Create("zone");
        zone.transform().SetPosition(z.position);
        zone.transform().SetRotation(Quaternion::Euler(0, z.yaw, 0));
        Collider* collider = nullptr;
        switch (z.shape) {
            case ZoneShape::Box: {
                auto& box = zone.AddComponent<BoxCollider>();
                box.SetSize({3, 2, 3});
                collider = &box;
                break;
            }
            case ZoneShape::Ball: {
                auto& ball = zone.AddComponent<SphereCollider>();
                ball.SetRadius(1.5f);
                collider = &ball;
                break;
            }
            case ZoneShape::Capsule: {
                auto& capsule = zone.AddComponent<CapsuleCollider>();
                capsule.SetDirection(0);
                capsule.SetRadius(1);
                capsule.SetHeight(4);
                collider = &capsule;
                break;
            }
        }
        collider->SetIsTrigger(true);
        zone.AddComponent<TouchCounter>();
    }
    return balls;
}

void PullTowardsTheCentre(const std::vector<engine::Rigidbody*>& balls) {
    for (engine::Rigidbody* b : balls) {
        const btVector3 f = PullAt(ToBt(b->position()));
        b->AddForce({f.x(), f.y(), f.z()});
    }
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_PhysicsStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int zones = static_cast<int>(state.range(1));
    engine::Runtime rt;
    const std::vector<engine::Rigidbody*> balls = BuildScene(n, zones);
    engine::Physics::SetAutoSimulation(false);
    BareWorld bare(n, zones);
    // The crowd closes in and packs.
    for (int i = 0; i < 300; ++i) {
        PullTowardsTheCentre(balls);
        engine::Physics::Simulate(kStep);
        bare.Pull();
        bare.world.stepSimulation(kStep, 0);
    }
    double ours = 0, theirs = 0;
    long long allocs = 0, pairs = 0, contacts = 0;
    for (auto _ : state) {
        PullTowardsTheCentre(balls);
        bare.Pull();
        const long long before = bench::allocations.load();
        const auto t0 = std::chrono::steady_clock::now();
        engine::Physics::Simulate(kStep);
        const auto t1 = std::chrono::steady_clock::now();
        allocs += bench::allocations.load() - before;
        bare.world.stepSimulation(kStep, 0);
        const auto t2 = std::chrono::steady_clock::now();
        ours += Seconds(t1 - t0);
        theirs += Seconds(t2 - t1);
        pairs += static_cast<long long>(engine::BulletWorld::Current().triggerPairCount());
        contacts += bare.TouchingManifolds();
        state.SetIterationTime(Seconds(t1 - t0));
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["per_body"] = benchmark::Counter(ours / steps / n);
    state.counters["bare_per_body"] = benchmark::Counter(theirs / steps / n);
    state.counters["ratio"] = benchmark::Counter(ours / theirs);
    state.counters["zone_pairs"] = benchmark::Counter(static_cast<double>(pairs) / steps);
    state.counters["contacts"] = benchmark::Counter(static_cast<double>(contacts) / steps);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs) / steps);
}
BENCHMARK(BM_PhysicsStep)
    ->ArgNames({"bodies", "zones"})
    ->ArgsProduct({{50, 200, 800}, {0, 20}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Queries against the 800-ball scene, from a ring of origins, so that they find real work.
struct QueryScene {
    engine::Runtime rt;
    QueryScene() {
        BuildScene(800, 20);
        engine::GameObject& wall = engine::GameObject::Create("wall");
        wall.SetLayer(engine::LayerMask::NameToLayer("World"));
        wall.transform().SetPosition({20, 1, 20});
        wall.AddComponent<engine::BoxCollider>().SetSize({1, 4, 30});
        rt.Steps(10);
    }
    engine::Vector3 Origin(int i) const {
        return {static_cast<float>(i % 40) * 1.1f - 22, 0.5f,
                static_cast<float>((i * 7) % 40) - 20};
    }
};

// found is an average per query: the share of rays that hit for Raycast, the number of colliders
// returned for OverlapSphere. It shows whether the timed queries met anything.
void ReportQueries(benchmark::State& state, long long allocs, long long found) {
    const double queries = static_cast<double>(state.iterations());
    state.counters["per_query"] =
        benchmark::Counter(queries, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs) / queries);
    state.counters["found"] = benchmark::Counter(static_cast<double>(found) / queries);
}

void BM_Raycast(benchmark::State& state) {
    QueryScene scene;
    const int mask = static_cast<int>(state.range(0));
    engine::RaycastHit hit;
    long long found = 0;
    int i = 0;
    // The first queries size the broadphase's stacks.
    for (int k = 0; k < 64; ++k)
        engine::Physics::Raycast(scene.Origin(k), engine::Vector3::right, hit, 20, mask);
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        // Odd indices cast a slanted ray and even ones a straight ray, so both axis-aligned and
        // oblique traversals are timed.
        const engine::Vector3 dir = (i & 1) ? engine::Vector3(1, 0, 0.3f) : engine::Vector3::right;
        found += engine::Physics::Raycast(scene.Origin(i++), dir, hit, 20, mask);
        benchmark::DoNotOptimize(hit);
    }
    ReportQueries(state, bench::allocations.load() - before, found);
}
BENCHMARK(BM_Raycast)->Arg(engine::Physics::AllLayers)->Arg(1 << 8)->ArgName("mask");

void BM_OverlapSphere(benchmark::State& state) {
    QueryScene scene;
    const float radius = static_cast<float>(state.range(0));
    // In mid-field a radius of 6 covers about 50 ball centres (36 pi over 2.25 per ball), more
    // than these 20 slots, so that case also measures a full buffer.
    std::array<engine::Collider*, 20> buffer{};
    const int mask = engine::LayerMask::GetMask({"Enemy"});
    long long found = 0;
    int i = 0;
    // As in BM_Raycast, warm-up queries come before the baseline; 64 of them cover the 40 distinct
    // origins.
    for (int k = 0; k < 64; ++k)
        engine::Physics::OverlapSphereNonAlloc(scene.Origin(k), radius, buffer, mask);
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        found += engine::Physics::OverlapSphereNonAlloc(scene.Origin(i++), radius, buffer, mask);
        benchmark::DoNotOptimize(buffer);
    }
    ReportQueries(state, bench::allocations.load() - before, found);
}
BENCHMARK(BM_OverlapSphere)->Arg(2)->Arg(6)->ArgName("radius");

}  // namespace

BENCHMARK_MAIN();
