// Crowd stepping: our frame (follow moved objects, set speeds, step the crowd, write transforms)
// against a bare dtCrowd::update with the same agents, navmesh and targets. Agents walk between
// random points of a 60 x 60 floor with pillars and get new targets every four seconds, so that
// they keep crossing each other. Reports time per agent, heap allocations per frame (the goal is
// none) and the ratio of our frame to the bare update (the goal is at most 1.2).

#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/navigation/internal/DetourWorld.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/internal/NavMeshGeometry.h"

namespace {

using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRetargetFrames = 240;
constexpr float kHalfFloor = 30.0f;

engine::NavMeshGeometry Arena() {
    engine::NavMeshGeometry g;
    g.AddBox(engine::Matrix4x4::Translate({0, -0.5f, 0}), Vector3::zero,
             {2 * kHalfFloor, 1, 2 * kHalfFloor});
    for (int i = -2; i <= 2; ++i) {
        for (int j = -2; j <= 2; ++j) {
            g.AddBox(engine::Matrix4x4::Translate({10.0f * i + 5, 1, 10.0f * j + 5}), Vector3::zero,
                     {1.5f, 2, 1.5f});
        }
    }
    return g;
}

// The same points for both crowds: a fixed sequence per agent and round.
Vector3 PointFor(int agent, int round) {
    std::uint32_t h = static_cast<std::uint32_t>(agent) * 2654435761u ^
                      static_cast<std::uint32_t>(round + 1) * 40503u;
    auto next = [&h] {
        h ^= h << 13;
        h ^= h >> 17;
        h ^= h << 5;
        return static_cast<float>(h % 10000) / 10000.0f;
    };
    return {(next() * 2 - 1) * (kHalfFloor - 2), 0, (next() * 2 - 1) * (kHalfFloor - 2)};
}

struct CrowdFree {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
struct QueryFree {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

// Our agents in a runtime, and a bare crowd mirroring them.
class Scenario {
public:
    explicit Scenario(int n) : world_(rt_.GetOrAddSystem<engine::DetourWorld>()) {
        world_.BuildFrom(Arena());
        for (int i = 0; i < n; ++i) {
            engine::GameObject& go = engine::GameObject::Create("agent");
            go.transform().SetPosition(PointFor(i, -1));
            agents_.push_back(&go.AddComponent<engine::NavMeshAgent>());
        }
        query_.reset(dtAllocNavMeshQuery());
        query_->init(world_.navMesh(), 2048);
        bare_.reset(dtAllocCrowd());
        bare_->init(world_.crowdCapacity(), 0.5f, const_cast<dtNavMesh*>(world_.navMesh()));
        bare_->setObstacleAvoidanceParams(0, world_.crowd()->getObstacleAvoidanceParams(0));
        for (engine::NavMeshAgent* a : agents_) {
            const dtCrowdAgent* mine = world_.CrowdAgent(*a);
            dtCrowdAgentParams params = mine->params;
            params.userData = nullptr;
            bareIndex_.push_back(bare_->addAgent(mine->npos, &params));
        }
        Retarget();
        for (int i = 0; i < 30; ++i) {
            OurFrame();
            BareFrame();
        }
    }

    void OurFrame() { world_.Step(kFrame); }
    void BareFrame() { bare_->update(kFrame, nullptr); }
    int size() const { return static_cast<int>(agents_.size()); }

    // Every few seconds, between frames.
    bool RetargetDue() { return ++frame_ % kRetargetFrames == 0; }
    void Retarget() {
        ++round_;
        const float half[3] = {2, 2, 2};
        for (std::size_t i = 0; i < agents_.size(); ++i) {
            const Vector3 p = PointFor(static_cast<int>(i), round_);
            agents_[i]->SetDestination(p);
            const float at[3] = {p.x, p.y, p.z};
            float nearest[3];
            dtPolyRef ref = 0;
            query_->findNearestPoly(at, half, bare_->getFilter(0), &ref, nearest);
            bare_->requestMoveTarget(bareIndex_[i], ref, nearest);
        }
    }

private:
    engine::Runtime rt_;
    engine::DetourWorld& world_;
    std::vector<engine::NavMeshAgent*> agents_;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query_;
    std::unique_ptr<dtCrowd, CrowdFree> bare_;
    std::vector<int> bareIndex_;
    int frame_ = 0;
    int round_ = -1;
};

void Report(benchmark::State& state, long long allocations, int agents) {
    const double frames =
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    // Seconds per agent, printed with an SI prefix (u = microseconds).
    state.counters["per_agent"] = benchmark::Counter(
        frames * agents, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <typename Frame>
void Run(benchmark::State& state, Scenario& s, Frame frame) {
    long long allocations = 0;
    for (auto _ : state) {
        if (s.RetargetDue()) {
            state.PauseTiming();
            s.Retarget();
            state.ResumeTiming();
        }
        const long long before = bench::allocations.load();
        frame();
        allocations += bench::allocations.load() - before;
    }
    Report(state, allocations, s.size());
}

void BM_OurCrowdFrame(benchmark::State& state) {
    Scenario s(static_cast<int>(state.range(0)));
    Run(state, s, [&s] { s.OurFrame(); });
}
BENCHMARK(BM_OurCrowdFrame)->Arg(50)->Arg(200)->Arg(800);

void BM_BareCrowdUpdate(benchmark::State& state) {
    Scenario s(static_cast<int>(state.range(0)));
    Run(state, s, [&s] { s.BareFrame(); });
}
BENCHMARK(BM_BareCrowdUpdate)->Arg(50)->Arg(200)->Arg(800);

// Both crowds step in turn, in the same iteration, so that the ratio sees the same machine state.
void BM_OurFrameOverBareUpdate(benchmark::State& state) {
    Scenario s(static_cast<int>(state.range(0)));
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, bare{};
    for (auto _ : state) {
        if (s.RetargetDue()) s.Retarget();
        const auto t0 = Clock::now();
        s.OurFrame();
        const auto t1 = Clock::now();
        s.BareFrame();
        const auto t2 = Clock::now();
        ours += t1 - t0;
        bare += t2 - t1;
    }
    const double frames = static_cast<double>(state.iterations()) * s.size();
    state.counters["ours_ns/agent"] =
        std::chrono::duration<double, std::nano>(ours).count() / frames;
    state.counters["bare_ns/agent"] =
        std::chrono::duration<double, std::nano>(bare).count() / frames;
    state.counters["ratio"] =
        std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(bare).count();
}
BENCHMARK(BM_OurFrameOverBareUpdate)->Arg(50)->Arg(200)->Arg(800)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
