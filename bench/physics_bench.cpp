// The physics step and queries. A scene of balls resting on a ground box under 20 trigger boxes is
// stepped through the engine and, side by side, the same bodies in a bare Bullet world; each
// iteration times one step of each. Reported: per_body (our step per body), bare_per_body, and
// ratio, our step over the bare one (the layer aims to add at most 20 %). Bodies are kept awake so
// that both worlds do the full work every step. Queries report per_query. allocs counts operator
// new and Bullet's own allocator, per step or per query; steady state should make none.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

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
constexpr int kTriggers = 20;
// Balls are 1 across, so this spacing leaves a gap of 0.5 and neighbours do not touch: contacts
// are with the ground.
constexpr float kSpacing = 1.5f;

// Finds the smallest square grid that holds the balls: 50 gives 8, 200 gives 15 and 800 gives 29.
// The result is at least 1, so BallAt never divides by zero.
int Columns(int bodies) {
    int c = 1;
    while (c * c < bodies)
        ++c;
    return c;
}

// Fills the grid row by row along x. With 8 columns, ball 9 is at (1.5, 0.5, 1.5). The height
// equals the radius, so balls start resting on the ground's top at y = 0.
btVector3 BallAt(int i, int columns) {
    return {static_cast<float>(i % columns) * kSpacing, 0.5f,
            static_cast<float>(i / columns) * kSpacing};
}

// Spreads the triggers evenly over the ball indices, then shifts each by half a gap so that it
// sits between four grid points. With 800 balls, trigger 1 starts from ball 40 (column 11, row 1)
// and lands at (17.25, 0.5, 2.25).
btVector3 TriggerAt(int i, int bodies, int columns) {
    return BallAt((i * bodies) / kTriggers, columns) + btVector3(kSpacing / 2, 0, kSpacing / 2);
}

// The same bodies in Bullet alone: what our step is measured against.
struct BareWorld {
    // Declaration order matters: the dispatcher points at config, and the world points at the four
    // members above it, so they must be built before it and destroyed after it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet takes half extents, so this is the 400 x 1 x 400 ground of BuildScene, and
    // triggerShape below is its 3 x 2 x 3 zone. Change both places together or the ratio compares
    // different scenes.
    btBoxShape groundShape{btVector3(200, 0.5f, 200)};
    btSphereShape ballShape{0.5f};
    btBoxShape triggerShape{btVector3(1.5f, 1, 1.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> triggers;

    explicit BareWorld(int n) {
        world.setGravity(btVector3(0, -9.81f, 0));
        btTransform pose = btTransform::getIdentity();
        pose.setOrigin(btVector3(0, -0.5f, 0));
        // Mass 0 makes the body static. There is no motion state, so the pose is set directly,
        // before the body is added and its broadphase bounds are computed.
        bodies.push_back(std::make_unique<btRigidBody>(0, nullptr, &groundShape));
        bodies.back()->setWorldTransform(pose);
        world.addRigidBody(bodies.back().get());
        const int columns = Columns(n);
        btVector3 inertia;
        // One inertia serves the balls, since they share shape and mass: 0.4 * 1 * 0.5 * 0.5 = 0.1
        // about each axis.
        ballShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < n; ++i) {
            pose.setOrigin(BallAt(i, columns));
            bodies.push_back(std::make_unique<btRigidBody>(1, nullptr, &ballShape, inertia));
            bodies.back()->setWorldTransform(pose);
            bodies.back()->setDamping(0, 0.05f);
            world.addRigidBody(bodies.back().get());
        }
        for (int i = 0; i < kTriggers; ++i) {
            auto trigger = std::make_unique<btCollisionObject>();
            trigger->setCollisionShape(&triggerShape);
            // No contact response means overlaps are still detected but the balls are not pushed.
            trigger->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
            pose.setOrigin(TriggerAt(i, n, columns));
            trigger->setWorldTransform(pose);
            // The mask leaves out the static group, so triggers are not paired with the ground or
            // with one another, only with the balls.
            world.addCollisionObject(
                trigger.get(), btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            triggers.push_back(std::move(trigger));
        }
    }
    // Bodies and triggers are declared after the world and so die before it. They must be removed
    // here first, or the world's destructor would reach freed objects.
    ~BareWorld() {
        for (auto& t : triggers)
            world.removeCollisionObject(t.get());
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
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

// The engine's scene: a World ground, Enemy balls, trigger zones.
void BuildScene(int n) {
    using namespace engine;
    GameObject& ground = GameObject::Create("ground");
    ground.SetLayer(LayerMask::NameToLayer("World"));
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({400, 1, 400});
    const int columns = Columns(n);
    for (int i = 0; i < n; ++i) {
        GameObject& ball = GameObject::Create("ball");
        ball.SetLayer(LayerMask::NameToLayer("Enemy"));
        const btVector3 at = BallAt(i, columns);
        ball.transform().SetPosition({at.x(), at.y(), at.z()});
        ball.AddComponent<SphereCollider>().SetRadius(0.5f);
        // Only the balls get a Rigidbody; the ground and the zones are colliders alone.
        ball.AddComponent<Rigidbody>();
    }
    for (int i = 0; i < kTriggers; ++i) {
        GameObject& zone = GameObject::Create("zone");
        const btVector3 at = TriggerAt(i, n, columns);
        zone.transform().SetPosition({at.x(), at.y(), at.z()});
        auto& box = zone.AddComponent<BoxCollider>();
        box.SetSize({3, 2, 3});
        box.SetIsTrigger(true);
        zone.AddComponent<TouchCounter>();
    }
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_PhysicsStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::Runtime rt;
    BuildScene(n);
    // The loops below advance physics through Simulate, and rt itself is not stepped in this
    // benchmark.
    engine::Physics::SetAutoSimulation(false);
    BareWorld bare(n);
    // 300 steps are 6 simulated seconds, in which contacts settle and buffers can grow before
    // anything is measured.
    for (int i = 0; i < 300; ++i) {
        engine::Physics::Simulate(kStep);
        // With zero substeps allowed, Bullet takes the given time as one variable step, so each
        // call does exactly one step of kStep.
        bare.world.stepSimulation(kStep, 0);
    }
    double ours = 0, theirs = 0;
    long long allocs = 0;
    for (auto _ : state) {
        const long long before = bench::allocations.load();
        const auto t0 = std::chrono::steady_clock::now();
        engine::Physics::Simulate(kStep);
        const auto t1 = std::chrono::steady_clock::now();
        // Read before the bare step, because both worlds share the counter and only the engine's
        // allocations belong in this sum.
        allocs += bench::allocations.load() - before;
        bare.world.stepSimulation(kStep, 0);
        const auto t2 = std::chrono::steady_clock::now();
        ours += Seconds(t1 - t0);
        theirs += Seconds(t2 - t1);
        // Manual time reports the engine's step alone, although the iteration also runs the bare
        // one.
        state.SetIterationTime(Seconds(t1 - t0));
    }
    const double steps = static_cast<double>(state.iterations());
    // Divides by the balls only, not the ground or triggers: 0.8 s over 1000 steps of 800 balls is
    // 1 microsecond per body.
    state.counters["per_body"] = benchmark::Counter(ours / steps / n);
    state.counters["bare_per_body"] = benchmark::Counter(theirs / steps / n);
    state.counters["ratio"] = benchmark::Counter(ours / theirs);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs) / steps);
}
BENCHMARK(BM_PhysicsStep)
    ->Arg(50)
    ->Arg(200)
    ->Arg(800)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Queries against the 800-ball scene, from a ring of origins, so that they find real work.
struct QueryScene {
    engine::Runtime rt;
    QueryScene() {
        BuildScene(800);
        engine::GameObject& wall = engine::GameObject::Create("wall");
        wall.SetLayer(engine::LayerMask::NameToLayer("World"));
        // The wall spans x 19.5 to 20.5 and z 5 to 35, so a 20-long ray along x from the left edge
        // can just reach it.
        wall.transform().SetPosition({20, 1, 20});
        wall.AddComponent<engine::BoxCollider>().SetSize({1, 4, 30});
        rt.Steps(10);
    }
    // Since 7 and 40 share no factor, 40 successive indices give 40 different z values before the
    // pattern repeats; index 3 gives (3.3, 0.5, 21). The height is that of the ball centres.
    engine::Vector3 Origin(int i) const {
        return {static_cast<float>(i % 40) * 1.1f, 0.5f, static_cast<float>((i * 7) % 40)};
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
