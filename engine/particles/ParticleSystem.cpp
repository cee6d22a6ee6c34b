/*
 * Keeps the live particles in the first count_ slots of particles_ and advances them step by step.
 * Simulate traces the emitter's path since the last step, lets Age move and compact the survivors,
 * then lets RunCycle split the step at cycle ends; EmitSpan finds the bursts and rate particles
 * due in a span, and Spawn writes them. Age must come first, since Spawn already advances a
 * newborn to the end of the step. Random numbers come from the one stream random_, so changing the
 * order or number of draws changes what a fixed seed replays.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/internal/ParticleSimulation.h"

namespace engine {

namespace {

constexpr Vector3 kGravity{0.0f, -9.81f, 0.0f};

// Float sums of rate × frame time fall a hair short of whole particles; this much is forgiven.
constexpr float kRateSlack = 1e-4f;

// The two modes in which particles differ by their seed; for the others Age evaluates the curve
// once and shares the result.
bool PerParticle(const MinMaxCurve& curve) {
    return curve.mode == ParticleSystemCurveMode::TwoConstants ||
           curve.mode == ParticleSystemCurveMode::TwoCurves;
}

// Depth first, parents before children. An inactive child is skipped with its whole subtree, and
// systems on `go` itself are not visited.
template <typename F>
void ForEachDescendantSystem(GameObject& go, F& f) {
    for (int i = 0; i < go.childCount(); ++i) {
        GameObject& child = go.childAt(i);
        if (!child.activeInHierarchy()) continue;
        for (int c = 0; c < child.componentCount(); ++c) {
            Component& component = child.componentAt(c);
            if (component.isDestroying()) continue;
            if (auto* system = dynamic_cast<ParticleSystem*>(&component)) f(*system);
        }
        ForEachDescendantSystem(child, f);
    }
}

}  // namespace

// random_ is declared before seed_ in the class, so it is already constructed when seed_ draws
// from it; swapping the two members would break this.
ParticleSystem::ParticleSystem() : seed_(random_.NextUInt()) {}

template <typename F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
    f(*this);
    if (withChildren) ForEachDescendantSystem(gameObject(), f);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    ForEachSystem(withChildren, [stopBehavior](ParticleSystem& s) { s.StopSelf(stopBehavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.paused_ = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        s.count_ = 0;
        // An emitting system plays on after a clear; one that was just waiting for its last
        // particles to die stops now.
        if (!s.emitting_) s.playing_ = false;
    });
}

void ParticleSystem::PlaySelf() {
    // Resuming a system paused in mid-play keeps its cycle where it was. One paused while stopped
    // falls through and starts afresh.
    if (paused_) {
        paused_ = false;
        if (playing_) return;
    }
    if (playing_ && emitting_) return;
    // A restart while old particles are still alive does not reseed the stream. The position is
    // reset because Simulate leaves it alone while the system is idle, and a stale one would
    // spread the first particles along the way from there.
    if (!playing_) {
        if (!autoSeed_) random_.InitState(static_cast<int>(seed_));
        lastEmitterPosition_ = transform().position();
    }
    playing_ = true;
    RestartCycle();
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior stopBehavior) {
    emitting_ = false;
    paused_ = false;
    time_ = 0.0f;
    delayLeft_ = 0.0f;
    if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) count_ = 0;
    // Must follow the clear above: StopEmittingAndClear then ends playback at once, while
    // StopEmitting leaves it to Simulate to end it after the last particle.
    playing_ = playing_ && count_ > 0;
}

void ParticleSystem::RestartCycle() {
    time_ = 0.0f;
    rateCarry_ = 0.0f;
    burstsFired_.assign(emission_.bursts.size(), 0);
    delayLeft_ = std::max(0.0f, main_.startDelay.Evaluate(0.0f, random_.value()));
    emitting_ = true;
}

void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
    seed_ = seed;
    autoSeed_ = false;
    random_.InitState(static_cast<int>(seed));
}

void ParticleSystem::OnEnable() {
    simulation_ = &Runtime::Current().GetOrAddSystem<ParticleSimulation>();
    simulation_->Add(*this);
    EnsureCapacity();
    if (main_.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    if (simulation_) simulation_->Remove(*this);
    simulation_ = nullptr;
    StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    EnsureCapacity();
    // A path of no length and no time, read at its end, gives the frame at the current position;
    // age 0 then skips the pre-ageing in Spawn.
    const SpaceFrame frame = FrameAt(MakePath(transform().position(), 0.0f), 1.0f);
    for (int i = 0; i < count && count_ < particles_.size(); ++i)
        Spawn(frame, nullptr, 0.0f);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    if (count <= 0) return;
    EnsureCapacity();
    const SpaceFrame frame = FrameAt(MakePath(transform().position(), 0.0f), 1.0f);
    for (int i = 0; i < count && count_ < particles_.size(); ++i)
        Spawn(frame, &params, 0.0f);
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const std::size_t n = std::min(out.size(), count_);
    std::copy_n(particles_.begin(), n, out.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles, int size) {
    EnsureCapacity();
    std::size_t n = particles.size();
    if (size >= 0) n = std::min(n, static_cast<std::size_t>(size));
    // Writes never overtake reads, so the system's own particles() may be passed in.
    std::size_t out = 0;
    for (std::size_t i = 0; i < n && out < particles_.size(); ++i) {
        if (particles[i].remainingLifetime > 0.0f) particles_[out++] = particles[i];
    }
    count_ = out;
}

void ParticleSystem::EnsureCapacity() {
    const auto capacity = static_cast<std::size_t>(std::max(0, main_.maxParticles));
    if (particles_.size() == capacity) return;
    // Shrinking cuts the end of the buffer: with 100 live particles and a new capacity of 60, the
    // first 60 stay.
    particles_.resize(capacity);
    count_ = std::min(count_, capacity);
}

float ParticleSystem::Duration() const {
    return std::max(main_.duration, MainModule::kMinDuration);
}

ParticleSystem::EmitterPath ParticleSystem::MakePath(const Vector3& from, float step) const {
    const Transform& t = transform();
    EmitterPath path;
    path.from = from;
    path.to = t.position();
    path.rotation = t.rotation();
    path.step = step;
    const Transform* space = nullptr;
    switch (main_.simulationSpace) {
        case ParticleSystemSimulationSpace::Local:
            // Local particles already live in the emitter's frame, so this rotation serves just to
            // turn world gravity into it.
            path.toSpace = Quaternion::Inverse(path.rotation);
            return path;
        case ParticleSystemSimulationSpace::World:
            break;
        case ParticleSystemSimulationSpace::Custom:
            space = main_.customSimulationSpace.get();
            // Without its transform the custom space is the system's own.
            if (!space) {
                path.toSpace = Quaternion::Inverse(path.rotation);
                return path;
            }
            break;
    }
    path.local = false;
    if (space) {
        path.spaceOrigin = space->position();
        path.toSpace = Quaternion::Inverse(space->rotation());
    }
    return path;
}

// Interpolates the position alone; the rotation is the current one for the whole step. On a path
// from x = 0 to x = 4, fraction 0.25 puts the emitter at x = 1.
ParticleSystem::SpaceFrame ParticleSystem::FrameAt(const EmitterPath& path, float fraction) {
    const Vector3 gravity = path.toSpace * kGravity;
    if (path.local) return {Vector3::zero, Quaternion::identity, gravity};
    const Vector3 at = Vector3::Lerp(path.from, path.to, fraction);
    return {path.toSpace * (at - path.spaceOrigin), path.toSpace * path.rotation, gravity};
}

void ParticleSystem::Simulate(float deltaTime) {
    if (paused_) return;
    if (!playing_ && count_ == 0) return;
    EnsureCapacity();
    const float step = deltaTime * std::max(0.0f, main_.simulationSpeed);
    const EmitterPath path = MakePath(lastEmitterPosition_, step);
    if (step > 0.0f) {
        Age(step, FrameAt(path, 1.0f).gravity);
        if (playing_ && emitting_) RunCycle(path);
    }
    // Updated even when step is 0, so that movement made while time stands still is not spread
    // over the next step's particles.
    lastEmitterPosition_ = path.to;
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;
}

// Compacts in place: `out` falls behind `i` at each dead particle, and survivors move down without
// changing order.
void ParticleSystem::Age(float step, const Vector3& gravity) {
    const MinMaxCurve& modifier = main_.gravityModifier;
    const bool perParticle = PerParticle(modifier);
    const float progress = CycleProgress();
    const float shared = modifier.Evaluate(progress);
    std::size_t out = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        Particle& p = particles_[i];
        p.remainingLifetime -= step;
        if (p.remainingLifetime <= 0.0f) continue;
        const float k = perParticle
                            ? modifier.Evaluate(progress, detail::ParticleSeedFactor(
                                                              p.randomSeed, detail::kGravitySalt))
                            : shared;
        // Velocity first, then position with the new velocity. From rest, with k = 1 and a step of
        // 0.1, y velocity becomes -0.981 and y moves by -0.0981.
        p.velocity += gravity * (k * step);
        p.position += p.velocity * step;
        if (out != i) particles_[out] = p;
        ++out;
    }
    count_ = out;
}

void ParticleSystem::RunCycle(const EmitterPath& path) {
    const float step = path.step;
    float done = 0.0f;
    if (delayLeft_ > 0.0f) {
        // The delay may end inside the step: with 0.03 left and a step of 0.1, emission starts
        // 0.03 in and gets the other 0.07.
        done = std::min(delayLeft_, step);
        delayLeft_ -= done;
        if (delayLeft_ > 0.0f) return;
    }
    const float duration = Duration();
    while (emitting_ && done < step) {
        const float left = step - done;
        // The duration can be shortened in mid-cycle to less than time_; the clamp then closes the
        // cycle with an empty span.
        const float toEnd = std::max(0.0f, duration - time_);
        // With duration 1, time_ 0.9 and a step of 0.25, the first span is 0.1 and closes the
        // cycle; a looping system emits the other 0.15 from time 0.
        const bool closes = left >= toEnd;
        const float span = closes ? toEnd : left;
        EmitSpan(path, time_, time_ + span, closes, done);
        done += span;
        if (!closes) {
            time_ += span;
            break;
        }
        if (main_.loop) {
            // rateCarry_ is left alone, so the fraction of a particle owed at the end of one cycle
            // counts in the next.
            time_ = 0.0f;
            std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
        } else {
            time_ = duration;
            emitting_ = false;
        }
    }
}

void ParticleSystem::EmitSpan(const EmitterPath& path, float from, float to, bool closesCycle,
                              float stepOffset) {
    if (!emission_.enabled) return;
    const float duration = Duration();
    const float step = path.step;
    // An event at cycle time t happens `stepOffset + (t - from)` into the step; a moving emitter
    // is placed where it was at that moment, and the particle is aged by the rest of the step.
    auto frameAt = [&](float t, float& age) {
        // An event from before the span, such as a burst added after its time had passed, lands on
        // the span's start. Simulate runs the cycle for steps above 0 alone, which keeps the
        // division below valid.
        const float at = std::clamp(stepOffset + std::max(0.0f, t - from), 0.0f, step);
        age = step - at;
        return FrameAt(path, at / step);
    };

    const std::vector<Burst>& bursts = emission_.bursts;
    if (burstsFired_.size() != bursts.size()) burstsFired_.resize(bursts.size(), 0);
    for (std::size_t k = 0; k < bursts.size(); ++k) {
        const Burst& burst = bursts[k];
        int& fired = burstsFired_[k];
        const float interval = std::max(burst.repeatInterval, Burst::kMinRepeatInterval);
        while (burst.cycleCount <= 0 || fired < burst.cycleCount) {
            // Worked out from the count, so rounding does not build up: time 0.5, interval 0.2 and
            // two repeats done give 0.9.
            const float t = burst.time + static_cast<float>(fired) * interval;
            // A burst right at the end of a loop's cycle is the next cycle's burst at 0.
            if (closesCycle && !main_.loop ? t > to : t >= to) break;
            // Counted before the roll, so a failed roll uses up its repeat and the loop moves on
            // to a later t.
            ++fired;
            if (burst.probability < 1.0f && random_.value() >= burst.probability) continue;
            const int n = Mathf::RoundToInt(burst.count.Evaluate(t / duration, random_.value()));
            float age = 0.0f;
            const SpaceFrame frame = frameAt(t, age);
            for (int i = 0; i < n && count_ < particles_.size(); ++i)
                Spawn(frame, nullptr, age);
        }
    }

    const float rate = emission_.rateOverTime.Evaluate(from / duration, random_.value());
    if (rate <= 0.0f || to <= from) return;
    // With a carry of 0.4, rate 10 and a span of 0.25, 2.9 are owed: two particles, due 0.06 and
    // 0.16 into the span, and 0.9 carried on.
    const float owed = rateCarry_ + rate * (to - from);
    const int n = static_cast<int>(std::floor(owed + kRateSlack));
    for (int j = 1; j <= n && count_ < particles_.size(); ++j) {
        // The j-th particle is due when the owed amount reaches j.
        const float t = std::min(from + (static_cast<float>(j) - rateCarry_) / rate, to);
        float age = 0.0f;
        const SpaceFrame frame = frameAt(t, age);
        Spawn(frame, nullptr, age);
    }
    // The slack can round n up past `owed`, hence the clamp. All n are paid off even when the
    // buffer filled up first, so particles over the budget are dropped, not postponed.
    rateCarry_ = std::max(0.0f, owed - static_cast<float>(n));
}

void ParticleSystem::Spawn(const SpaceFrame& frame, const EmitParams* params, float age) {
    if (count_ >= particles_.size()) return;
    // During a step time_ has not advanced yet, so the particles of one span share the progress at
    // its start.
    const float progress = CycleProgress();
    Particle p;
    p.randomSeed = params && params->randomSeed ? *params->randomSeed : random_.NextUInt();
    p.startLifetime = params && params->startLifetime
                          ? *params->startLifetime
                          : main_.startLifetime.Evaluate(progress, random_.value());
    // A particle with lifetime 0.05 born 0.08 before the end of the step is already dead and takes
    // no slot.
    if (p.startLifetime <= 0.0f || age >= p.startLifetime) return;
    p.remainingLifetime = p.startLifetime - age;
    p.startSize = params && params->startSize ? *params->startSize
                                              : main_.startSize.Evaluate(progress, random_.value());
    p.rotation = params && params->rotation
                     ? *params->rotation
                     : main_.startRotation.Evaluate(progress, random_.value());
    p.startColor = params && params->startColor
                       ? *params->startColor
                       : main_.startColor.Evaluate(progress, random_.value());

    Vector3 local;
    Vector3 direction;
    // Sampled even when params gives a position, since applyShapeToPosition may still add the
    // shape's offset to it.
    shape_.Sample(random_, local, direction);
    const float speed = main_.startSpeed.Evaluate(progress, random_.value());
    if (params && params->position) {
        // Taken as simulation-space coordinates: frame.base is not added.
        p.position = *params->position;
        if (params->applyShapeToPosition) p.position += frame.rotation * local;
    } else {
        p.position = frame.base + frame.rotation * local;
    }
    p.velocity =
        params && params->velocity ? *params->velocity : frame.rotation * direction * speed;

    // Repeats Age's order, velocity then position, as one step of length `age`. The same seed and
    // salt give the particle the same gravity factor here as in later steps.
    if (age > 0.0f) {
        const float k = main_.gravityModifier.Evaluate(
            progress, detail::ParticleSeedFactor(p.randomSeed, detail::kGravitySalt));
        p.velocity += frame.gravity * (k * age);
        p.position += p.velocity * age;
    }
    particles_[count_++] = p;
}

}  // namespace engine
