/*
 * Makes clips from code and copies samples out of them. Tone, Noise and Sweep only fill in
 * settings; Synthesize does the work, multiplying volume, envelope and waveform for each sample,
 * and hands the buffer to Create. Pitched waveforms are driven by a running phase, noise by a
 * seeded generator.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Xorshift32: a fixed, portable stream, so that the same seed gives the same noise everywhere.
float NextNoise(std::uint32_t& state) {
    // The state must not be 0, since shifts and xors would keep it there for good.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Scales the 32-bit state to -1..1: a state near 0 gives about -1, and 2147483648 gives 0.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

// One period of the waveform at phase 0..1.
float Shape(Waveform waveform, double phase) {
    switch (waveform) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(kTwoPi * phase));
        case Waveform::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle:
            // Rises from -1 at phase 0 to 1 at 0.5 and falls back: phase 0.25 gives 0, and so does
            // 0.75.
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case Waveform::Sawtooth:
            return static_cast<float>(2.0 * phase - 1.0);
        case Waveform::Noise:
            // Noise has no period; Synthesize draws it from NextNoise and does not come here for
            // it.
            break;
    }
    return 0.0f;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), data_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Synthesize(const SynthesisSettings& s, std::string name) {
    // A negative duration counts as 0 and gives an empty clip; 0.5 seconds gives 22050 samples.
    const double duration = std::max(0.0f, s.duration);
    const auto count = static_cast<std::size_t>(std::lround(duration * kFrequency));
    std::vector<float> samples(count);
    const double startHz = s.frequency;
    // A negative end frequency means no sweep: the pitch stays at the start frequency.
    const double endHz = s.endFrequency < 0.0f ? s.frequency : s.endFrequency;
    const float volume = std::clamp(s.volume, 0.0f, 1.0f);
    // Seed 0 would leave the generator stuck at 0, a constant -1 instead of noise, so it is
    // replaced by 1.
    std::uint32_t noise = s.seed != 0 ? s.seed : 1u;
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kFrequency;
        const float wave =
            s.waveform == Waveform::Noise ? NextNoise(noise) : Shape(s.waveform, phase);
        samples[i] = volume *
                     s.envelope.Evaluate(static_cast<float>(t), static_cast<float>(duration)) *
                     wave;
        // Integrating the frequency keeps a sweep free of clicks; a constant one gives the plain
        // sin(2 pi f t).
        const double hz = duration > 0.0 ? startHz + (endHz - startHz) * (t / duration) : startHz;
        phase += hz / kFrequency;
        // Keeps the phase within the 0..1 that Shape expects; floor does this for a negative
        // frequency too, turning -0.25 into 0.75.
        phase -= std::floor(phase);
    }
    return Create(std::move(name), std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Tone(float frequency, float duration, float volume,
                                           const SoundEnvelope& envelope) {
    SynthesisSettings s;
    s.frequency = frequency;
    s.duration = duration;
    s.volume = volume;
    s.envelope = envelope;
    return Synthesize(s, "Tone");
}

std::shared_ptr<AudioClip> AudioClip::Noise(float duration, float volume,
                                            const SoundEnvelope& envelope, std::uint32_t seed) {
    SynthesisSettings s;
    s.waveform = Waveform::Noise;
    s.duration = duration;
    s.volume = volume;
    s.envelope = envelope;
    s.seed = seed;
    return Synthesize(s, "Noise");
}

std::shared_ptr<AudioClip> AudioClip::Sweep(float startFrequency, float endFrequency,
                                            float duration, float volume, Waveform waveform,
                                            const SoundEnvelope& envelope) {
    SynthesisSettings s;
    s.waveform = waveform;
    s.frequency = startFrequency;
    s.endFrequency = endFrequency;
    s.duration = duration;
    s.volume = volume;
    s.envelope = envelope;
    return Synthesize(s, "Sweep");
}

bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
    // An offset equal to the sample count is accepted and copies nothing. Larger ones must be
    // refused before the unsigned subtraction below, which would wrap round.
    if (offsetSamples < 0 || offsetSamples > samples()) return false;
    const std::size_t n =
        std::min(out.size(), data_.size() - static_cast<std::size_t>(offsetSamples));
    // What lies beyond n in the output is left as it was: 32 samples asked for at offset 90 of a
    // 100-sample clip fill the first 10.
    std::copy_n(data_.begin() + offsetSamples, n, out.begin());
    return true;
}

}  // namespace engine
