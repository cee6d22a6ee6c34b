// Counts every allocation of the test program, to show that stepping particle systems allocates
// nothing once they are set up.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "tests/engine/particles/ParticleFixture.h"

#include "bench/AllocationCounter.h"

namespace {
using bench::allocations;
}

namespace {

using namespace engine;
using ParticleAllocation = quill::test::ParticleFixture;

// Three systems, one per simulation space, go through the same frames of emitting, reading,
// changing and writing back particles, together with a step of the runtime. Only the frames after
// the warm-up are counted.
TEST_F(ParticleAllocation, SteppingEmittingAndRewritingParticlesAllocatesNothing) {
    GameObject& target = GameObject::Create("space");
    std::vector<ParticleSystem*> systems;
    for (const auto space :
         {ParticleSystemSimulationSpace::Local, ParticleSystemSimulationSpace::World,
          ParticleSystemSimulationSpace::Custom}) {
        ParticleSystem& ps = MakeSystem();
        MainModule& main = ps.main();
        main.simulationSpace = space;
        main.customSimulationSpace = &target.transform();
        main.maxParticles = 300;
        main.duration = 0.5f;
        main.startLifetime = MinMaxCurve(0.2f, 0.6f);
        main.startSpeed = MinMaxCurve(1.0f, 3.0f);
        main.startColor = MinMaxGradient(Color::red, Color::blue);
        main.gravityModifier = MinMaxCurve(0.5f, 1.0f);
        ps.emission().rateOverTime = 300.0f;
        ps.emission().bursts = {Burst(0.1f, 20.0f, 0, 0.1f)};
        ps.shape().enabled = true;
        ps.shape().shapeType = ParticleSystemShapeType::Sphere;
        ps.sizeOverLifetime().enabled = true;
        ps.sizeOverLifetime().size = MinMaxCurve(1.0f, AnimationCurve::Linear(0, 1, 1, 0));
        ps.Play();
        systems.push_back(&ps);
    }
    // As large as maxParticles, so a full system fits without the buffer having to grow.
    std::vector<Particle> buffer(300);
    EmitParams params;
    params.applyShapeToPosition = true;
    float size = 0.0f;
    auto frame = [&](int i) {
        for (ParticleSystem* ps : systems) {
            ps->transform().SetPosition(Vector3(0.1f * static_cast<float>(i), 0.0f, 0.0f));
            params.position = Vector3(0.0f, static_cast<float>(i), 0.0f);
            ps->Emit(params, 2);
            const int n = ps->GetParticles(buffer);
            for (int k = 0; k < n; ++k) {
                buffer[static_cast<std::size_t>(k)].velocity += Vector3(0.0f, 0.1f, 0.0f);
                // Summing the sizes gives these calls a result that is used and checked at the
                // end.
                size += buffer[static_cast<std::size_t>(k)].GetCurrentSize(*ps);
            }
            ps->SetParticles(buffer, n);
        }
        rt.Step();
    };
    // Warm-up: whatever the systems set up on first use is allocated here, before the count is
    // taken.
    for (int i = 0; i < 30; ++i)
        frame(i);

    // The counter covers the whole program, so nothing but the 120 frames should run between this
    // reading and the next one.
    const long before = allocations.load();
    for (int i = 30; i < 150; ++i)
        frame(i);
    EXPECT_EQ(allocations.load() - before, 0);
    for (ParticleSystem* ps : systems) {
        // Without this the test could pass with idle systems. At 300 particles per second and a
        // mean lifetime of 0.4 seconds, about 120 from the rate alone are alive at once.
        EXPECT_GT(ps->particleCount(), 50) << "the systems were busy";
        EXPECT_LE(ps->particleCount(), 300);
    }
    EXPECT_GT(size, 0.0f);
}

}  // namespace
