/*
 * Bursts by amount emit straight away or through a coroutine, while bursts by position only add a
 * point to a queue that Update works through, moving the system before each one. The system
 * reference is looked up again at each use, so a system that has gone ends the work quietly.
 */
#include "src/effects/ParticleStarter.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace Quillmere {

using engine::ParticleSystem;

void ParticleStarter::Burst(int amount) {
    ParticleSystem* ps = system.get();
    if (!ps) return;
    // Resolved before the branches, because BurstParticles counts down from the amount and would
    // emit nothing for a negative one.
    if (amount < 0) amount = ps->main().maxParticles;
    // The delayed list takes precedence over betweenDelay, and its entries carry their own counts,
    // so amount is ignored here.
    if (!emitBursts.empty()) {
        StartCoroutine(DelayedBursts());
    } else if (betweenDelay > -1.0f) {
        StartCoroutine(BurstParticles(amount));
    } else {
        // The whole burst at once: the routine would emit and end, so it is not started at all.
        ps->Emit(amount);
    }
}

void ParticleStarter::Burst(const engine::Component& cmp) {
    Burst(cmp.transform().position());
}

void ParticleStarter::Burst(const engine::Collision& collision) {
    if (collision.contactCount() > 0) {
        Burst(collision.GetContact(0).point);
    } else if (const engine::Collider* other = collision.collider.get()) {
        Burst(other->transform().position());
    }
}

engine::Routine ParticleStarter::BurstParticles(int amount) {
    while (amount > 0) {
        // Looked up after every wait, as the system may be destroyed while the routine sleeps.
        ParticleSystem* ps = system.get();
        if (!ps) co_return;
        ps->Emit(1);
        --amount;
        co_await engine::WaitForSeconds(betweenDelay);
    }
}

engine::Routine ParticleStarter::DelayedBursts() {
    // By index and by value: the scene set-up may change the list while the bursts run.
    for (std::size_t i = 0; i < emitBursts.size(); ++i) {
        const DelayedBurst b = emitBursts[i];
        // Delays run one after another, not from a common start: entries of 0.5 and 1 second emit
        // at about 0.5 and 1.5 seconds.
        if (b.delay >= -0.1f) co_await engine::WaitForSeconds(b.delay);
        if (ParticleSystem* ps = system.get()) ps->Emit(b.emit);
    }
}

void ParticleStarter::Update() {
    if (bursts_.empty()) return;
    ParticleSystem* ps = system.get();
    if (!ps) {
        // Points are dropped when there is no system, so they neither pile up nor play later on a
        // newly assigned one.
        bursts_.clear();
        return;
    }
    // By index: a burst may queue more (they wait for the next frame's step, behind these).
    const std::size_t count = bursts_.size();
    for (std::size_t i = 0; i < count; ++i) {
        ps->transform().SetPosition(bursts_[i]);
        if (justPlay) {
            ps->Play();
        } else {
            Burst(burstAmount);
        }
    }
    // Removes only the points handled in this step: if 2 were handled and 1 was added meanwhile,
    // that 1 remains.
    bursts_.erase(bursts_.begin(), bursts_.begin() + static_cast<std::ptrdiff_t>(count));
}

engine::Color ParticleStarter::StartColor() const {
    const ParticleSystem* ps = system.get();
    return ps ? ps->main().startColor.color() : engine::Color::white;
}

void ParticleStarter::SetStartColor(const engine::Color& color) {
    if (ParticleSystem* ps = system.get()) ps->main().startColor = engine::MinMaxGradient(color);
}

engine::MinMaxGradient ParticleStarter::StartGradient() const {
    const ParticleSystem* ps = system.get();
    return ps ? ps->main().startColor : engine::MinMaxGradient();
}

void ParticleStarter::SetStartGradient(const engine::MinMaxGradient& gradient) {
    if (ParticleSystem* ps = system.get()) ps->main().startColor = gradient;
}

}  // namespace Quillmere
