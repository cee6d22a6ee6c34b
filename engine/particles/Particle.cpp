/*
 * Derives a particle's current size and colour from its start values, its age and the system's
 * over-lifetime modules. The blend factor is not stored but recomputed from randomSeed and a
 * per-property salt, so it stays the same for the particle's whole life.
 */
#include "engine/particles/Particle.h"

#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

namespace detail {

float ParticleSeedFactor(std::uint32_t seed, std::uint32_t salt) {
    std::uint32_t h = seed ^ (salt * 0x9E3779B9u);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    // The low 24 bits fit a float exactly, and dividing by their largest value makes both 0 and 1
    // reachable.
    return static_cast<float>(h & 0xFFFFFFu) / 16777215.0f;
}

}  // namespace detail

float Particle::normalizedAge() const {
    if (startLifetime <= 0.0f) return 1.0f;
    // A lifetime of 4 with 3 remaining gives 0.25.
    return Mathf::Clamp01(1.0f - remainingLifetime / startLifetime);
}

float Particle::GetCurrentSize(const ParticleSystem& system) const {
    const SizeOverLifetimeModule& module = system.sizeOverLifetime();
    if (!module.enabled) return startSize;
    return startSize * module.size.Evaluate(
                           normalizedAge(),
                           detail::ParticleSeedFactor(randomSeed, detail::kSizeOverLifetimeSalt));
}

Color Particle::GetCurrentColor(const ParticleSystem& system) const {
    const ColorOverLifetimeModule& module = system.colorOverLifetime();
    if (!module.enabled) return startColor;
    return startColor * module.color.Evaluate(
                            normalizedAge(),
                            detail::ParticleSeedFactor(randomSeed, detail::kColorOverLifetimeSalt));
}

}  // namespace engine
