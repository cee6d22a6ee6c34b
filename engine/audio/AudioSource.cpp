/*
 * Turns a game object's sound settings into calls on the shared mixer. The source's own address is
 * the owner key for all its voices, so stopping, pausing and isPlaying reach one-shots too, while
 * time and seeking go through the stored id of the latest clip voice. Settings are handed over at
 * each start, and AudioSystem reads them again every frame for registered sources.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"

namespace engine {

AudioMixer::VoiceSettings AudioSource::settings() const {
    AudioMixer::VoiceSettings s;
    // Mute is sent as volume 0 rather than as a stop, so the voice is kept. A volume of 1.5 goes
    // out as 1, a pitch of -1 as 0.
    s.volume = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    s.pitch = std::clamp(pitch, 0.0f, 3.0f);
    s.loop = loop;
    s.ignoreListenerPause = ignoreListenerPause;
    return s;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource: cannot play a disabled audio source", this);
        return;
    }
    AudioMixer& mixer = AudioSystem::Get().mixer();
    // Stops only the source's own voice, so its one-shots carry on. This comes before the clip
    // check, so playing with no clip still ends the earlier sound.
    mixer.Stop(voice_);
    voice_ = {};
    if (!clip) return;
    voice_ = mixer.Play(clip, settings(), this);
    if (!voice_.valid()) {
        Debug::LogWarning("AudioSource: every voice is busy; '" + clip->name() + "' did not play",
                          this);
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        Debug::LogWarning("AudioSource: PlayOneShot was given no clip", this);
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource: cannot play a disabled audio source", this);
        return;
    }
    const auto id =
        AudioSystem::Get().mixer().Play(oneShotClip, settings(), this, true, volumeScale);
    if (!id.valid()) {
        Debug::LogWarning(
            "AudioSource: every voice is busy; '" + oneShotClip->name() + "' did not play", this);
    }
}

void AudioSource::Stop() {
    // Stops by owner because one-shot ids are not kept anywhere.
    AudioSystem::Get().mixer().StopOwner(this);
    voice_ = {};
}

void AudioSource::Pause() {
    AudioSystem::Get().mixer().SetOwnerPaused(this, true);
}

void AudioSource::UnPause() {
    AudioSystem::Get().mixer().SetOwnerPaused(this, false);
}

bool AudioSource::isPlaying() const {
    return AudioSystem::Get().mixer().IsOwnerPlaying(this);
}

float AudioSource::time() const {
    return static_cast<float>(AudioSystem::Get().mixer().Position(voice_) / AudioClip::kFrequency);
}

void AudioSource::SetTime(float seconds) {
    AudioSystem::Get().mixer().Seek(voice_, static_cast<double>(seconds) * AudioClip::kFrequency);
}

void AudioSource::OnEnable() {
    AudioSystem::Get().Add(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    AudioSystem::Get().Remove(*this);
}

}  // namespace engine
