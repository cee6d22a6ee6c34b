#pragma once
// Starts particle bursts from events. Burst(amount) emits at once, one particle every
// betweenDelay seconds, or as the delayed bursts of emitBursts say. The positional forms queue
// the point instead; in its next frame step the starter moves the system to each queued point in
// turn and plays it there (justPlay) or bursts burstAmount particles there, so that several
// bursts asked for in one frame all happen, in order, each at its own point.
//
// A burst that emits all at once needs no routine; only spread-out bursts run one, so the usual
// hit or pick-up burst allocates nothing.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/MinMaxGradient.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collision.h"
#include "src/effects/ScorePosition.h"

namespace Quillmere {

class ParticleStarter : public engine::Behaviour {
public:
    struct DelayedBurst {
        // Seconds to wait before emitting; below -0.1 emits at once, without waiting.
        float delay = -1.0f;
        int emit = 1;
    };

    engine::Ref<engine::ParticleSystem> system;
    bool justPlay = true;
    int burstAmount = 10;
    // Seconds between single particles; -1 (or below) emits the whole burst at once.
    float betweenDelay = -1.0f;
    std::vector<DelayedBurst> emitBursts;

    ParticleStarter() { bursts_.reserve(16); }

    void Burst() { Burst(burstAmount); }
    // A negative amount is the system's whole particle budget.
    void Burst(int amount);
    void Burst(const engine::Vector3& pos) { bursts_.push_back(pos); }
    void Burst(const engine::Component& cmp);
    // At the first contact point, or the other collider's position without one.
    void Burst(const engine::Collision& collision);
    void Burst(const ScorePosition& scorePosition) { Burst(scorePosition.position); }

    bool HasEmitArray() const { return !emitBursts.empty(); }
    int QueuedBursts() const { return static_cast<int>(bursts_.size()); }

    engine::Color StartColor() const;
    void SetStartColor(const engine::Color& color);
    engine::MinMaxGradient StartGradient() const;
    void SetStartGradient(const engine::MinMaxGradient& gradient);

    void Update() override;

private:
    engine::Routine BurstParticles(int amount);
    engine::Routine DelayedBursts();

    std::vector<engine::Vector3> bursts_;
};

}  // namespace Quillmere
