/*
 * Each late step copies the particles out of the system into a reused buffer, steers the copies
 * and hands them back; nothing changes in the system until that last call. The target is first
 * converted into the space the particles are simulated in, so that offsets and velocities can be
 * combined directly.
 */
#include "src/effects/ParticleSeek.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "src/util/Format.h"

namespace Quillmere {

using engine::ParticleSystemSimulationSpace;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The engine's particle frames carry position and rotation, never scale.
Vector3 Relative(const engine::Transform& frame, const Vector3& world) {
    // Takes off the frame's position first, then its rotation: for a frame at (10, 0, 0) turned
    // 180 degrees about y, a target at (12, 0, 0) becomes (-2, 0, 0).
    return Quaternion::Inverse(frame.rotation()) * (world - frame.position());
}

}  // namespace

Vector3 ParticleSeek::TargetInSimulationSpace(const engine::ParticleSystem& ps) const {
    const Vector3 world = target->position();
    switch (ps.main().simulationSpace) {
        case ParticleSystemSimulationSpace::Local:
            return Relative(transform(), world);
        case ParticleSystemSimulationSpace::World:
            return world;
        case ParticleSystemSimulationSpace::Custom: {
            // Without its transform the custom space is the system's own, as the system has it.
            const engine::Transform* space = ps.main().customSimulationSpace.get();
            return Relative(space ? *space : ps.transform(), world);
        }
    }
    throw std::invalid_argument(
        Format("Unsupported simulation space '{0}'.", static_cast<int>(ps.main().simulationSpace)));
}

void ParticleSeek::LateUpdate() {
    engine::ParticleSystem* ps = system.get();
    if (!ps || !target) return;
    // Clamped before the cast, since a negative limit would turn into an enormous unsigned size.
    // The buffer only grows, so entries from count onwards may be stale and must not be read.
    const auto capacity = static_cast<std::size_t>(std::max(0, ps->main().maxParticles));
    if (particles_.size() < capacity) particles_.resize(capacity);
    const int count = ps->GetParticles(particles_);
    const Vector3 goal = TargetInSimulationSpace(*ps);

    constexpr float kLargest = std::numeric_limits<float>::max();
    // Reset every step so the nearest particle is found afresh; with no particles, these stay at
    // the largest float.
    minDistance = Vector3(kLargest, kLargest, kLargest);
    mag = kLargest;
    const float pull = force * engine::Time::deltaTime();
    for (int i = 0; i < count; ++i) {
        engine::Particle& p = particles_[static_cast<std::size_t>(i)];
        diff = goal - p.position;
        const float distance = diff.magnitude();
        if (distance < mag) {
            minDistance = diff;
            mag = distance;
        }
        if (dieDistance >= 0.0f && distance < dieDistance) p.remainingLifetime = -1.0f;
        // The pull does not depend on distance: force 10 over a 0.02-second frame adds 0.2 units a
        // second.
        p.velocity += diff.normalized() * pull;
    }
    ps->SetParticles(particles_, count);
}

}  // namespace Quillmere
