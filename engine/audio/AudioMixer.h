#pragma once
// The voices that make sound and the code that sums them. A fixed pool of voices, so that
// starting a sound never allocates; each voice plays one clip at a volume and a rate (pitch),
// looping or once, resampled by linear interpolation.
//
// Two threads use it: the main thread starts, stops and retunes voices, and the audio device's
// thread (or the main thread itself, headless) renders or advances them. One small lock guards
// the voices; the renderer holds it only for the length of one buffer, and finished voices give
// their clips back on the main thread (Reap), so the audio thread never frees memory.
//
// Output is mono float at AudioClip::kFrequency: the sum of the voices times the master volume,
// clipped to [-1, 1].

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioMixer {
public:
    static constexpr int kVoiceCount = 32;

    // Names one start of one voice; it goes stale when the voice is stopped or reused.
    struct VoiceId {
        int index = -1;
        std::uint32_t generation = 0;
        bool valid() const { return index >= 0; }
    };

    // How a voice plays, set by its owner and updated while it plays.
    struct VoiceSettings {
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        // Keeps playing while the listener is paused (menu sounds of a paused game).
        bool ignoreListenerPause = false;
    };

    // A voice for `clip` owned by `owner` (any address that names the caller). A one-shot voice
    // never loops and keeps its own volume scale; when the pool is full the oldest one-shot is
    // replaced. An invalid id when no voice could be had.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                 const void* owner, bool oneShot = false, float volumeScale = 1.0f);
    void Stop(VoiceId id);
    void StopOwner(const void* owner);
    // Applies the owner's settings to all its voices (one-shots keep their volume scale and
    // never loop).
    void ConfigureOwner(const void* owner, const VoiceSettings& settings);
    // The same for every owner at once, in one pass over the busy voices: `settingsOf(owner, out)`
    // fills `out` and returns true for the owners whose voices follow their settings.
    template <typename F>
    void ConfigureOwners(F&& settingsOf) {
        std::lock_guard lock(mutex_);
        VoiceSettings settings;
        for (Voice& v : voices_) {
            if (v.state != State::Free && settingsOf(v.owner, settings)) Apply(v, settings);
        }
    }
    void SetOwnerPaused(const void* owner, bool paused);

    bool IsPlaying(VoiceId id) const;
    // Playing and not paused, on any of the owner's voices.
    bool IsOwnerPlaying(const void* owner) const;
    // Position in the clip, in samples; 0 for a stale id.
    double Position(VoiceId id) const;
    void Seek(VoiceId id, double samplePosition);

    void SetMasterVolume(float volume);
    float masterVolume() const;
    // The listener's pause: voices hold their place (and still count as playing) until resumed.
    void SetListenerPaused(bool paused);
    bool listenerPaused() const;
    // The application's pause: nothing sounds or advances, whatever the voices ask.
    void SetSuspended(bool suspended);

    // Mixes out.size() samples and moves the voices on by as much.
    void Render(std::span<float> out);
    // Moves the voices on by `samples` without making sound: playback on the frame clock.
    void Advance(std::int64_t samples);
    // Releases the clips of voices that ended on their own. Main thread only.
    void Reap();

    int activeVoiceCount() const;

private:
    enum class State : std::uint8_t { Free, Playing, Finished };

    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        const float* data = nullptr;
        std::int64_t length = 0;
        double position = 0.0;
        float volume = 1.0f;
        float volumeScale = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
        bool ignoreListenerPause = false;
        State state = State::Free;
        std::uint32_t generation = 0;
        std::uint64_t startOrder = 0;
        const void* owner = nullptr;
    };

    static void Apply(Voice& v, const VoiceSettings& settings);
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    bool Audible(const Voice& v) const;
    void Release(Voice& v);
    void Mix(Voice& v, float* out, std::int64_t samples);
    void Skip(Voice& v, std::int64_t samples);

    mutable std::mutex mutex_;
    Voice voices_[kVoiceCount];
    std::uint64_t nextStart_ = 0;
    float masterVolume_ = 1.0f;
    bool listenerPaused_ = false;
    bool suspended_ = false;
};

}  // namespace engine
