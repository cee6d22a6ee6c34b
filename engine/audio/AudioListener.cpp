/*
 * Forwards the static volume and pause controls to the audio system current at each call. Nothing
 * is stored here, so no listener needs to exist.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() {
    return AudioSystem::Get().listenerVolume();
}
void AudioListener::SetVolume(float volume) {
    AudioSystem::Get().SetListenerVolume(volume);
}
bool AudioListener::pause() {
    return AudioSystem::Get().listenerPaused();
}
void AudioListener::SetPause(bool paused) {
    AudioSystem::Get().SetListenerPaused(paused);
}

}  // namespace engine
