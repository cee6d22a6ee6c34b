#pragma once
// Plays every AudioSource of the runtime through one mixer. With an audio device the device's
// thread renders the mixer; without one (no sound card, SDL's dummy driver, a simulated clock)
// playback advances by each frame's unscaled time at the start of the frame, so that isPlaying
// and time read the same as they would with sound. Sources hand their settings to the mixer when
// they start and again after LateUpdate each frame; nothing here allocates per frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/RuntimeSystem.h"

namespace engine {

class AudioDevice;
class AudioSource;

class AudioSystem final : public RuntimeSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    // GetOrAddSystem on the current runtime.
    static AudioSystem& Get();
    // Read when a runtime's audio system is made; Automatic unless set.
    static void SetPreferredOutput(AudioOutput output);
    static AudioOutput preferredOutput();

    AudioMixer& mixer() { return mixer_; }
    bool usesDevice() const { return device_ != nullptr; }

    float listenerVolume() const { return mixer_.masterVolume(); }
    void SetListenerVolume(float volume) { mixer_.SetMasterVolume(volume); }
    bool listenerPaused() const { return mixer_.listenerPaused(); }
    void SetListenerPaused(bool paused) { mixer_.SetListenerPaused(paused); }

    void Add(AudioSource& source);
    void Remove(AudioSource& source);

    void OnFrameStart() override;
    void OnRender() override;

private:
    // Declared before the device: the device's thread renders it until the device closes.
    AudioMixer mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;  // sorted by address
    double pendingSamples_ = 0.0;
    std::uint64_t pauseListener_ = 0;
};

}  // namespace engine
