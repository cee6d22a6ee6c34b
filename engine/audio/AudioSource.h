#pragma once
// A sound player on a game object. Play runs `clip` on the source's own voice (restarting it),
// PlayOneShot starts an extra voice that overlaps whatever plays already; both follow the
// source's volume, pitch and mute, which may be changed while they play (the mixer takes them
// after LateUpdate). Pitch is the playback rate: 2 plays an octave up in half the time.
// Disabling the source stops everything it plays; enabling it plays `clip` when playOnAwake.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // 0..3; 0 holds the sound where it is
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    // Keeps sounding while AudioListener::pause holds everything else.
    bool ignoreListenerPause = false;

    void Play();
    void Stop();
    // Holds every voice of the source where it is; UnPause goes on from there, Play restarts.
    void Pause();
    void UnPause();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale = 1.0f);

    // Something of this source is sounding (its clip or a one-shot), and it is not paused.
    bool isPlaying() const;
    // Seconds into `clip` of the source's own voice; 0 when it does not play.
    float time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;

    // What the mixer plays this source's voices with.
    AudioMixer::VoiceSettings settings() const;

private:
    AudioMixer::VoiceId voice_;
};

}  // namespace engine
