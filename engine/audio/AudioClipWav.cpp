// WAV loading through SDL: SDL reads the file (PCM 8/16/32-bit, float, IMA/MS ADPCM, any rate and
// channel count) and its converter turns it into the engine's mono float at 44100 Hz.

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdint>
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

std::uint32_t Read32(const Uint8* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

void Write32(Uint8* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<Uint8>(value >> (8 * i));
}

// SDL allocates a chunk's declared length before it reads the chunk, so a file of a few hundred
// bytes that declares a 4 GB data chunk costs 4 GB. A length beyond the bytes the file holds is
// cut to them here: SDL then treats the chunk as the truncated one it is, as it would have after
// reading it.
void FitChunkLengthsToTheFile(std::vector<Uint8>& file) {
    constexpr std::size_t kHeader = 8;
    // SDL also takes a file that starts with "WAVE", without the RIFF header.
    std::size_t at = 0;
    if (file.size() >= 12 && std::memcmp(file.data(), "RIFF", 4) == 0) {
        at = 12;
    } else if (file.size() >= 4 && std::memcmp(file.data(), "WAVE", 4) == 0) {
        at = 4;
    } else {
        return;
    }
    while (file.size() - at >= kHeader) {
        const std::size_t room = file.size() - at - kHeader;
        std::uint32_t length = Read32(file.data() + at + 4);
        if (length > room) {
            length = static_cast<std::uint32_t>(room);
            Write32(file.data() + at + 4, length);
        }
        at += kHeader + length + (length & 1u);
        if (at > file.size()) break;
    }
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    SDL_RWops* source = SDL_RWFromFile(path.c_str(), "rb");
    if (!source) return Fail(path, SDL_GetError());
    const Sint64 size = SDL_RWsize(source);
    std::vector<Uint8> file(size > 0 ? static_cast<std::size_t>(size) : 0);
    const std::size_t read = file.empty() ? 0 : SDL_RWread(source, file.data(), 1, file.size());
    SDL_RWclose(source);
    if (size < 0 || read != file.size()) return Fail(path, "the file cannot be read");
    if (file.size() > static_cast<std::size_t>(INT_MAX)) return Fail(path, "the file is too large");
    FitChunkLengthsToTheFile(file);

    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, &wav,
                        &buffer, &length))
        return Fail(path, SDL_GetError());

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 1, kFrequency) <
        0) {
        SDL_FreeWAV(buffer);
        return Fail(path, SDL_GetError());
    }
    // The converter works in place in a buffer big enough for its largest intermediate step.
    std::vector<Uint8> work(static_cast<std::size_t>(length) *
                            static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    if (length > 0) std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return Fail(path, SDL_GetError());
    const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
    std::vector<float> samples(static_cast<std::size_t>(bytes) / sizeof(float));
    if (!samples.empty()) std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return Create(std::filesystem::path(path).stem().string(), std::move(samples));
}

}  // namespace engine
