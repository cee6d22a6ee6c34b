/*
 * Connects the mixer to an SDL audio device whose callback pulls samples from it. Open starts
 * SDL's audio subsystem, checks the driver, opens the device and unpauses it, as SDL opens devices
 * paused. The mixer is held by pointer, so it must outlive the device.
 */
#include "engine/audio/internal/AudioDevice.h"

#include <SDL.h>

#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

namespace {

void Callback(void* userdata, Uint8* stream, int length) {
    auto* mixer = static_cast<AudioMixer*>(userdata);
    // SDL gives the length in bytes: a buffer of 512 mono floats arrives as 2048 and becomes a
    // span of 512.
    mixer->Render(std::span<float>(reinterpret_cast<float*>(stream),
                                   static_cast<std::size_t>(length) / sizeof(float)));
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioMixer& mixer, bool acceptDummy,
                                               std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return nullptr;
    }
    const char* current = SDL_GetCurrentAudioDriver();
    const std::string driver = current ? current : "";
    if (driver == "dummy" && !acceptDummy) {
        reason = "only the dummy driver is available";
        // SDL counts subsystem starts, so every exit after a successful one gives it back.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = AudioClip::kFrequency;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // about 12 ms: short enough for hits to land with their frame
    want.callback = Callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts from our mono float to whatever the hardware wants.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<AudioDevice>(new AudioDevice(id, driver));
}

AudioDevice::~AudioDevice() {
    // Closing waits for a running callback, so the mixer is free once this returns.
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::SetPaused(bool paused) {
    SDL_PauseAudioDevice(id_, paused ? 1 : 0);
}

}  // namespace engine
