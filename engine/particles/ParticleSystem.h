#pragma once
// A particle emitter simulated on the CPU. Configure it through its modules (main, emission,
// shape and the over-lifetime ones), control it with Play, Stop, Pause, Clear and Emit, and read
// or rewrite its live particles with GetParticles and SetParticles.
//
// Particles live in one buffer sized to main().maxParticles (resized only when that changes), in
// emission order. Systems on active objects step in the frame's animation phase, on scaled time
// times main().simulationSpeed. A stopped system keeps simulating the particles it still has,
// including ones given to it by Emit; only Pause freezes them.
//
// Playback: Play starts a cycle of main().duration seconds after the start delay; a looping system
// starts the next cycle at the end of each, a one-shot one stops emitting. isPlaying stays true
// until emission has ended and the last particle has died. Enabling the component plays it when
// main().playOnAwake is set; disabling it stops it and clears its particles. Play, Stop, Pause and
// Clear also reach the systems on active descendants unless withChildren is false.
//
// Randomness comes from the system's own stream. With a fixed seed (SetRandomSeed) each start
// from the stopped state replays the same particles.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/RandomGenerator.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ColorOverLifetimeModule.h"
#include "engine/particles/EmissionModule.h"
#include "engine/particles/EmitParams.h"
#include "engine/particles/MainModule.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystemEnums.h"
#include "engine/particles/ShapeModule.h"
#include "engine/particles/SizeOverLifetimeModule.h"

namespace engine {

class ParticleSimulation;

class ParticleSystem : public Behaviour {
public:
    ParticleSystem();

    MainModule& main() { return main_; }
    const MainModule& main() const { return main_; }
    EmissionModule& emission() { return emission_; }
    const EmissionModule& emission() const { return emission_; }
    ShapeModule& shape() { return shape_; }
    const ShapeModule& shape() const { return shape_; }
    SizeOverLifetimeModule& sizeOverLifetime() { return sizeOverLifetime_; }
    const SizeOverLifetimeModule& sizeOverLifetime() const { return sizeOverLifetime_; }
    ColorOverLifetimeModule& colorOverLifetime() { return colorOverLifetime_; }
    const ColorOverLifetimeModule& colorOverLifetime() const { return colorOverLifetime_; }

    // Resumes a paused system; starts a new cycle on a stopped one or one that stopped emitting.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    // Freezes playback and the live particles until Play.
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);

    // Emits at once from the shape with the main module's start values, whatever the playback
    // state; particles over the budget are dropped.
    void Emit(int count);
    void Emit(const EmitParams& params, int count);

    // Copies up to out.size() live particles and returns how many it copied.
    int GetParticles(std::span<Particle> out) const;
    // Replaces the live particles by the first `size` of `particles` (all of them when size is
    // negative), up to the budget; dead ones (remainingLifetime <= 0) are dropped.
    void SetParticles(std::span<const Particle> particles, int size = -1);
    // The live particles in place, for drawing; invalidated by the next change to the system.
    std::span<const Particle> particles() const { return {particles_.data(), count_}; }

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return playing_ && !paused_ && emitting_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    int particleCount() const { return static_cast<int>(count_); }
    // Seconds into the current cycle (after the start delay).
    float time() const { return time_; }

    std::uint32_t randomSeed() const { return seed_; }
    // Fixes the seed (and restarts the stream from it); automatic seeding is switched off.
    void SetRandomSeed(std::uint32_t seed);
    bool useAutoRandomSeed() const { return autoSeed_; }
    void SetUseAutoRandomSeed(bool automatic) { autoSeed_ = automatic; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ParticleSimulation;

    // The emitter seen from the simulation space: a point p of the system's local frame is at
    // base + rotation * p, and gravity in that space.
    struct SpaceFrame {
        Vector3 base;
        Quaternion rotation;
        Vector3 gravity;
    };
    // The emitter over one step, from its world position at the last step to the current one,
    // with the simulation space's frame read once.
    struct EmitterPath {
        Vector3 from;
        Vector3 to;
        Quaternion rotation;
        bool local = true;
        Vector3 spaceOrigin;
        Quaternion toSpace;
        float step = 0.0f;
    };

    void Simulate(float deltaTime);
    template <typename F>
    void ForEachSystem(bool withChildren, F&& f);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior stopBehavior);
    void RestartCycle();
    void EnsureCapacity();
    float Duration() const;
    float CycleProgress() const { return time_ / Duration(); }
    EmitterPath MakePath(const Vector3& from, float step) const;
    static SpaceFrame FrameAt(const EmitterPath& path, float fraction);
    void Age(float step, const Vector3& gravity);
    void RunCycle(const EmitterPath& path);
    // Emits what falls due in [from, to) of the cycle (up to `to` itself when a one-shot cycle
    // closes there), a span that starts `stepOffset` seconds into the step.
    void EmitSpan(const EmitterPath& path, float from, float to, bool closesCycle,
                  float stepOffset);
    // `age` pre-ages a particle born that long before the end of the step.
    void Spawn(const SpaceFrame& frame, const EmitParams* params, float age);

    MainModule main_;
    EmissionModule emission_;
    ShapeModule shape_;
    SizeOverLifetimeModule sizeOverLifetime_;
    ColorOverLifetimeModule colorOverLifetime_;

    std::vector<Particle> particles_;
    std::size_t count_ = 0;
    std::vector<int> burstsFired_;  // repeats of each burst done in the current cycle

    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float rateCarry_ = 0.0f;  // the fraction of a particle the rate has owed since the last one
    Vector3 lastEmitterPosition_ = Vector3::zero;

    RandomGenerator random_;
    std::uint32_t seed_ = 0;
    bool autoSeed_ = true;

    ParticleSimulation* simulation_ = nullptr;
};

}  // namespace engine
