#pragma once
// The loudness shape of a synthesised sound: a ramp up, a fall to the sustain level, and a ramp
// down that ends exactly at the end of the sound. Times in seconds, levels 0..1.

namespace engine {

struct SoundEnvelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;

    // Gain at `time` seconds into a sound that lasts `duration` seconds.
    float Evaluate(float time, float duration) const;

    // Full level from the first sample to the last.
    static constexpr SoundEnvelope Flat() { return {0.0f, 0.0f, 1.0f, 0.0f}; }
};

}  // namespace engine
