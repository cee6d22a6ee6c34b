#pragma once
// A sound in memory: mono float samples at 44100 Hz, immutable once made, shared between the
// sources that play it. Sounds ship as code (Synthesize and its tone, noise and sweep shortcuts)
// or as WAV files (LoadWav converts any format SDL reads to the engine's one).

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/SoundEnvelope.h"
#include "engine/audio/SynthesisSettings.h"

namespace engine {

class AudioClip {
public:
    static constexpr int kFrequency = 44100;

    AudioClip(std::string name, std::vector<float> samples);

    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples);

    static std::shared_ptr<AudioClip> Synthesize(const SynthesisSettings& settings,
                                                 std::string name = "Synthesized");
    static std::shared_ptr<AudioClip> Tone(float frequency, float duration, float volume = 0.8f,
                                           const SoundEnvelope& envelope = {});
    static std::shared_ptr<AudioClip> Noise(float duration, float volume = 0.8f,
                                            const SoundEnvelope& envelope = {},
                                            std::uint32_t seed = 1);
    static std::shared_ptr<AudioClip> Sweep(float startFrequency, float endFrequency,
                                            float duration, float volume = 0.8f,
                                            Waveform waveform = Waveform::Sine,
                                            const SoundEnvelope& envelope = {});

    // Null, with the reason in the engine log, when the file is missing or not a readable WAV.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);

    const std::string& name() const { return name_; }
    int samples() const { return static_cast<int>(data_.size()); }
    int frequency() const { return kFrequency; }
    int channels() const { return 1; }
    // Seconds.
    float length() const { return static_cast<float>(data_.size()) / kFrequency; }
    std::span<const float> data() const { return data_; }

    // Copies samples from `offsetSamples` on; false (and nothing copied) when the offset lies
    // outside the clip. Copies fewer than out.size() near the end.
    bool GetData(std::span<float> out, int offsetSamples) const;

private:
    std::string name_;
    std::vector<float> data_;
};

}  // namespace engine
