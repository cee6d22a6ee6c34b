#pragma once
// An effect starter on a particle system that collects requests and handles them all in its next
// frame step, then switches itself off, so that an idle starter costs nothing per frame. The
// concrete starter turns each request into particles (HandleBurst). Without a control it is off
// from creation. The queue keeps its storage: requests allocate nothing once it has grown.

#include <optional>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "src/effects/EffectStarter.h"
#include "src/effects/ParticleBrain.h"

namespace Quillmere {

template <typename TInfo>
class ParticleEffectStarter : public EffectStarter<engine::ParticleSystem, TInfo> {
    using Base = EffectStarter<engine::ParticleSystem, TInfo>;

public:
    void Awake() override {
        if (!this->control) {
            this->SetEnabled(false);
            return;
        }
        particleBrain.emplace(*this->control);
        particleBrain->SetupForBursting();
        Base::Awake();
    }

    void Queue(TInfo info) override {
        bursts.push_back(std::move(info));
        this->SetEnabled(true);
    }

    void Update() override {
        if (!this->control) {
            // Nothing left to play them on: the requests go, and so does the per-frame step.
            bursts.clear();
            this->SetEnabled(false);
            return;
        }
        // By index and by value: a handler may queue more, which wait for the next step.
        const std::size_t count = bursts.size();
        for (std::size_t i = 0; i < count; ++i) {
            TInfo info = bursts[i];
            HandleBurst(info);
        }
        bursts.erase(bursts.begin(), bursts.begin() + static_cast<std::ptrdiff_t>(count));
        if (bursts.empty()) this->SetEnabled(false);
    }

    int QueuedCount() const { return static_cast<int>(bursts.size()); }

protected:
    virtual void HandleBurst(TInfo info) = 0;

    std::optional<ParticleBrain> particleBrain;
    std::vector<TInfo> bursts;
};

}  // namespace Quillmere
