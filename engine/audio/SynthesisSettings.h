#pragma once
// What AudioClip::Synthesize makes: one waveform whose pitch glides linearly from `frequency` to
// `endFrequency` (a sweep; the same value for a plain tone), shaped by an envelope.

#include <cstdint>

#include "engine/audio/SoundEnvelope.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Sawtooth, Noise };

struct SynthesisSettings {
    Waveform waveform = Waveform::Sine;
    float frequency = 440.0f;  // Hz at the start
    // Hz at the end; negative means "same as frequency".
    float endFrequency = -1.0f;
    float duration = 0.2f;  // seconds
    float volume = 0.8f;    // peak level, 0..1
    SoundEnvelope envelope;
    // Noise is the same for the same seed.
    std::uint32_t seed = 1;
};

}  // namespace engine
