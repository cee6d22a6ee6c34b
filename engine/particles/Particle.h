#pragma once
// One live particle as GetParticles and SetParticles exchange it. Position and velocity are in the
// system's simulation space; rotation is in degrees. A particle whose remainingLifetime is 0 or
// less is dead: SetParticles drops it.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class ParticleSystem;

struct Particle {
    Vector3 position = Vector3::zero;
    Vector3 velocity = Vector3::zero;
    float rotation = 0.0f;
    float startSize = 1.0f;
    Color startColor = Color::white;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    // Picks the particle's own point between the min and max of the per-particle properties.
    std::uint32_t randomSeed = 0;

    // 0 at birth, 1 at death.
    float normalizedAge() const;
    // The start values with the system's over-lifetime modules applied.
    float GetCurrentSize(const ParticleSystem& system) const;
    Color GetCurrentColor(const ParticleSystem& system) const;
};

namespace detail {

// A value in [0, 1] fixed by the particle's seed, different for each property salt.
float ParticleSeedFactor(std::uint32_t seed, std::uint32_t salt);

inline constexpr std::uint32_t kSizeOverLifetimeSalt = 1;
inline constexpr std::uint32_t kColorOverLifetimeSalt = 2;
inline constexpr std::uint32_t kGravitySalt = 3;

}  // namespace detail

}  // namespace engine
