// WAV loading through SDL: SDL reads the file (PCM 8/16/32-bit, float, IMA/MS ADPCM, any rate and
// channel count) and its converter turns it into the engine's mono float at 44100 Hz.

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {

std::shared_ptr<AudioClip> Fail(const std::string& path, const std::string& reason) {
    Debug::LogError("AudioClip: cannot load WAV '" + path + "': " + reason);
    return nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &buffer, &length)) return Fail(path, SDL_GetError());

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 1,
                          kFrequency) < 0) {
        SDL_FreeWAV(buffer);
        return Fail(path, SDL_GetError());
    }
    // The converter works in place in a buffer big enough for its largest intermediate step.
    std::vector<Uint8> work(static_cast<std::size_t>(length) *
                            static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return Fail(path, SDL_GetError());
    const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
    std::vector<float> samples(static_cast<std::size_t>(bytes) / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return Create(std::filesystem::path(path).stem().string(), std::move(samples));
}

}  // namespace engine
