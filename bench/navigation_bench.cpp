// Crowd stepping: our frame (follow moved objects, set speeds, step the crowd, write transforms)
// against a bare dtCrowd::update with the same agents, navmesh and targets, on a 60 x 60 floor with
// pillars. Two loads: crossing, where agents walk between random points and get new targets every
// four seconds, so that they keep crossing each other; and chase, where every agent closes on one
// target circling the middle (a wave on the warrior), so that they end up packed round it.
// Reports time per agent, heap allocations per frame (the goal is none) and the ratio of our frame
// to the bare update (the goal is at most 1.2).
//
// BM_BareCrowdSettings measures the bare crowd alone at 200 agents under each way of setting its
// avoidance up: the engine's Standard quality (what every agent had before qualities existed),
// Detour's own defaults (its avoidance parameters as dtCrowd::init leaves them, with the same
// neighbour range), every agent a Swarm one, and a mix of kinds as a wave of the game has it
// (70 % Swarm, 25 % Standard, 5 % Fine).
//
// BM_ObstacleSwitchFrame times the frame in which a gate across the floor is switched on or off
// while 200 agents cross, against the frames around it (no frame may stall); BM_NavMeshBuild
// times a whole build of the floor.

#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/internal/DetourWorld.h"
#include "engine/navigation/internal/NavMeshGeometry.h"
#include "engine/physics/BoxCollider.h"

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

enum class Load { Crossing, Chase };
enum class Setup { Standard, DetourDefaults, Swarm, GameMix };
const char* const kSetupNames[] = {"standard", "detour_defaults", "swarm", "game_mix"};

engine::NavMeshAgent::Avoidance AvoidanceFor(Setup setup, int agent) {
    using A = engine::NavMeshAgent::Avoidance;
    switch (setup) {
        case Setup::Swarm:
            return A::Swarm;
        case Setup::GameMix: {
            const int slot = agent % 20;
            return slot < 14 ? A::Swarm : slot < 19 ? A::Standard : A::Fine;
        }
        default:
            return A::Standard;
    }
}

// Every bare agent's target is refreshed this often in the chase (Detour replans through its
// path queue); ours set their destination every frame, as the game's enemies do.
constexpr int kBareChaseFrames = 30;

// A bare crowd whose agents start where ours do, with the parameters ours get under a set-up.
class BareCrowd {
public:
    BareCrowd(const dtNavMesh* mesh, int capacity, const dtCrowd* ours, bool oursAvoidance,
              const std::vector<dtCrowdAgentParams>& params, const std::vector<Vector3>& starts) {
        crowd_.reset(dtAllocCrowd());
        crowd_->init(capacity, 0.5f, const_cast<dtNavMesh*>(mesh));
        if (oursAvoidance) {
            for (int type = 0; type < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++type)
                crowd_->setObstacleAvoidanceParams(type, ours->getObstacleAvoidanceParams(type));
        }
        for (std::size_t i = 0; i < params.size(); ++i) {
            const float at[3] = {starts[i].x, starts[i].y, starts[i].z};
            index_.push_back(crowd_->addAgent(at, &params[i]));
        }
    }
    void Request(std::size_t agent, dtPolyRef ref, const float* pos) {
        crowd_->requestMoveTarget(index_[agent], ref, pos);
    }
    void Update() { crowd_->update(kFrame, nullptr); }
    const dtQueryFilter* filter() const { return crowd_->getFilter(0); }

private:
    std::unique_ptr<dtCrowd, CrowdFree> crowd_;
    std::vector<int> index_;
};

// Our agents in a runtime, and bare crowds mirroring them, one per set-up asked for. Our own
// agents take the first set-up.
class Scenario {
public:
    Scenario(int n, Load load, std::vector<Setup> setups = {Setup::Standard})
        : load_(load), world_(rt_.GetOrAddSystem<engine::DetourWorld>()) {
        world_.BuildFrom(Arena());
        for (int i = 0; i < n; ++i) {
            engine::GameObject& go = engine::GameObject::Create("agent");
            go.transform().SetPosition(PointFor(i, -1));
            agents_.push_back(&go.AddComponent<engine::NavMeshAgent>());
        }
        query_.reset(dtAllocNavMeshQuery());
        query_->init(world_.navMesh(), 2048);
        std::vector<Vector3> starts;
        for (engine::NavMeshAgent* a : agents_) {
            const float* p = world_.CrowdAgent(*a)->npos;
            starts.emplace_back(p[0], p[1], p[2]);
        }
        // Each set-up in turn on our agents, to read the crowd parameters it gives them.
        for (auto setup = setups.rbegin(); setup != setups.rend(); ++setup) {
            std::vector<dtCrowdAgentParams> params;
            for (std::size_t i = 0; i < agents_.size(); ++i) {
                agents_[i]->SetAvoidance(AvoidanceFor(*setup, static_cast<int>(i)));
                params.push_back(world_.CrowdAgent(*agents_[i])->params);
                params.back().userData = nullptr;
            }
            bare_.insert(bare_.begin(),
                         std::make_unique<BareCrowd>(
                             world_.navMesh(), world_.crowdCapacity(), world_.crowd(),
                             *setup != Setup::DetourDefaults, params, starts));
        }
        Retarget();
        for (int i = 0; i < 30; ++i) {
            OurFrame();
            for (std::size_t k = 0; k < bare_.size(); ++k)
                BareFrame(k);
        }
    }

    // The frames include what the load does every frame (the chase's new destinations); a
    // crossing retarget is left to Retarget().
    void OurFrame() {
        if (load_ == Load::Chase) {
            const Vector3 target = ChaseTarget();
            for (engine::NavMeshAgent* a : agents_)
                a->SetDestination(target);
        }
        world_.Step(kFrame);
        ++ourFrames_;
    }
    void BareFrame(std::size_t crowd = 0) {
        if (crowd == 0) ++bareFrames_;
        if (load_ == Load::Chase && bareFrames_ % kBareChaseFrames == 1) {
            const Vector3 target = ChaseTarget();
            for (std::size_t i = 0; i < agents_.size(); ++i)
                RequestBare(crowd, i, target);
        }
        bare_[crowd]->Update();
    }
    int size() const { return static_cast<int>(agents_.size()); }

    // A crossing retarget is due every few seconds, between frames.
    bool RetargetDue() { return load_ == Load::Crossing && ++frame_ % kRetargetFrames == 0; }
    void Retarget() {
        ++round_;
        for (std::size_t i = 0; i < agents_.size(); ++i) {
            const Vector3 p =
                load_ == Load::Chase ? ChaseTarget() : PointFor(static_cast<int>(i), round_);
            agents_[i]->SetDestination(p);
            for (std::size_t k = 0; k < bare_.size(); ++k)
                RequestBare(k, i, p);
        }
    }

private:
    // Round the middle at 2 m/s, on the frames of whichever crowd asks.
    Vector3 ChaseTarget() const {
        const float t = static_cast<float>(std::max(ourFrames_, bareFrames_)) * kFrame;
        constexpr float kRadius = 6.0f;
        const float angle = t * 2.0f / kRadius;
        return {kRadius * std::cos(angle), 0, kRadius * std::sin(angle)};
    }
    void RequestBare(std::size_t crowd, std::size_t agent, const Vector3& p) {
        const float half[3] = {2, 2, 2};
        const float at[3] = {p.x, p.y, p.z};
        float nearest[3];
        dtPolyRef ref = 0;
        query_->findNearestPoly(at, half, bare_[crowd]->filter(), &ref, nearest);
        bare_[crowd]->Request(agent, ref, nearest);
    }

    Load load_;
    engine::Runtime rt_;
    engine::DetourWorld& world_;
    std::vector<engine::NavMeshAgent*> agents_;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query_;
    std::vector<std::unique_ptr<BareCrowd>> bare_;
    long long ourFrames_ = 0;
    long long bareFrames_ = 0;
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
    Scenario s(static_cast<int>(state.range(0)), static_cast<Load>(state.range(1)));
    Run(state, s, [&s] { s.OurFrame(); });
}
BENCHMARK(BM_OurCrowdFrame)->ArgNames({"agents", "chase"})->ArgsProduct({{50, 200, 800}, {0, 1}});

void BM_BareCrowdUpdate(benchmark::State& state) {
    Scenario s(static_cast<int>(state.range(0)), static_cast<Load>(state.range(1)));
    Run(state, s, [&s] { s.BareFrame(); });
}
BENCHMARK(BM_BareCrowdUpdate)->ArgNames({"agents", "chase"})->ArgsProduct({{50, 200, 800}, {0, 1}});

// Both crowds step in turn, in the same iteration, so that the ratio sees the same machine state.
void BM_OurFrameOverBareUpdate(benchmark::State& state) {
    Scenario s(static_cast<int>(state.range(0)), Load::Crossing);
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

// The bare crowd at 200 agents under each avoidance set-up, on both loads. The four crowds step
// in turn in each iteration, so that they see the same machine state; each reports its time per
// frame in microseconds and against the Standard set-up.
void BM_BareCrowdSettings(benchmark::State& state) {
    const std::vector<Setup> setups = {Setup::Standard, Setup::DetourDefaults, Setup::Swarm,
                                       Setup::GameMix};
    Scenario s(200, static_cast<Load>(state.range(0)), setups);
    using Clock = std::chrono::steady_clock;
    std::vector<Clock::duration> spent(setups.size());
    for (auto _ : state) {
        if (s.RetargetDue()) s.Retarget();
        for (std::size_t k = 0; k < setups.size(); ++k) {
            const auto t0 = Clock::now();
            s.BareFrame(k);
            spent[k] += Clock::now() - t0;
        }
    }
    const double frames = static_cast<double>(state.iterations());
    for (std::size_t k = 0; k < setups.size(); ++k) {
        const double us = std::chrono::duration<double, std::micro>(spent[k]).count() / frames;
        state.counters[std::string(kSetupNames[k]) + "_us"] = us;
        state.counters[std::string(kSetupNames[k]) + "/standard"] =
            std::chrono::duration<double>(spent[k]).count() /
            std::chrono::duration<double>(spent[0]).count();
    }
}
BENCHMARK(BM_BareCrowdSettings)->ArgName("chase")->Arg(0)->Arg(1)->MinTime(3.0);

// Our frame with the game's mix of kinds, chasing: the crowd's share of a fight frame.
void BM_OurCrowdGameMixChase(benchmark::State& state) {
    Scenario s(static_cast<int>(state.range(0)), Load::Chase, {Setup::GameMix});
    Run(state, s, [&s] { s.OurFrame(); });
}
BENCHMARK(BM_OurCrowdGameMixChase)->ArgName("agents")->Arg(50)->Arg(200)->Arg(800);

// The same floor and pillars as scene colliders, so that the navmesh is built from the scene, and
// a gate (a trigger box marked as an obstacle) across the middle.
void BuildArenaScene() {
    auto box = [](const Vector3& at, const Vector3& size) -> engine::GameObject& {
        engine::GameObject& go = engine::GameObject::Create("box");
        go.transform().SetPosition(at);
        go.AddComponent<engine::BoxCollider>().SetSize(size);
        return go;
    };
    box({0, -0.5f, 0}, {2 * kHalfFloor, 1, 2 * kHalfFloor});
    for (int i = -2; i <= 2; ++i) {
        for (int j = -2; j <= 2; ++j)
            box({10.0f * i + 5, 1, 10.0f * j + 5}, {1.5f, 2, 1.5f});
    }
}

void BM_ObstacleSwitchFrame(benchmark::State& state) {
    constexpr int kFramesBetween = 9;
    engine::Runtime rt;
    BuildArenaScene();
    engine::GameObject& gate = engine::GameObject::Create("gate");
    gate.transform().SetPosition({0, 1, 0});
    auto& gateBox = gate.AddComponent<engine::BoxCollider>();
    gateBox.SetSize({1, 2, 8});
    gateBox.SetIsTrigger(true);
    auto& obstacle = gate.AddComponent<engine::NavMeshObstacle>();
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& go = engine::GameObject::Create("agent");
        go.transform().SetPosition(PointFor(i, -1));
        agents.push_back(&go.AddComponent<engine::NavMeshAgent>());
    }
    engine::DetourWorld& world = rt.GetOrAddSystem<engine::DetourWorld>();
    if (!engine::NavMesh::Build()) {
        state.SkipWithError("no navmesh");
        return;
    }
    int round = 0;
    auto retarget = [&] {
        for (std::size_t i = 0; i < agents.size(); ++i)
            agents[i]->SetDestination(PointFor(static_cast<int>(i), round));
        ++round;
    };
    retarget();
    for (int i = 0; i < 30; ++i)
        world.Step(kFrame);
    using Clock = std::chrono::steady_clock;
    Clock::duration others{};
    Clock::duration worstOther{};
    long long otherFrames = 0, switches = 0, allocations = 0;
    for (auto _ : state) {
        obstacle.SetEnabled(!obstacle.enabled());
        const long long before = bench::allocations.load();
        const auto t0 = Clock::now();
        world.Step(kFrame);
        const auto t1 = Clock::now();
        allocations += bench::allocations.load() - before;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        ++switches;
        for (int k = 0; k < kFramesBetween; ++k) {
            const auto f0 = Clock::now();
            world.Step(kFrame);
            const auto spent = Clock::now() - f0;
            others += spent;
            worstOther = std::max(worstOther, spent);
            ++otherFrames;
        }
        if (switches % 24 == 0) retarget();
    }
    state.counters["other_frame_ms"] = std::chrono::duration<double, std::milli>(others).count() /
                                       static_cast<double>(otherFrames);
    state.counters["worst_other_ms"] =
        std::chrono::duration<double, std::milli>(worstOther).count();
    state.counters["allocs/switch"] =
        static_cast<double>(allocations) / static_cast<double>(std::max(1LL, switches));
}
BENCHMARK(BM_ObstacleSwitchFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// A whole build of the benchmark floor, for comparison with the switch frame.
void BM_NavMeshBuild(benchmark::State& state) {
    engine::Runtime rt;
    engine::DetourWorld& world = rt.GetOrAddSystem<engine::DetourWorld>();
    const engine::NavMeshGeometry arena = Arena();
    for (auto _ : state) {
        if (!world.BuildFrom(arena)) state.SkipWithError("no navmesh");
    }
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
