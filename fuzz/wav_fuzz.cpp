// Feeds arbitrary bytes to the engine's WAV loader as a file: SDL's parser, then our conversion to
// mono float at 44100 Hz. A file that does not load must give no clip (and a logged error); a
// clip that loads must hold whole samples the mixer can play.

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"

namespace {

// One file per fuzzing process, in memory-backed storage when there is some.
const std::string& ScratchFile() {
    static const std::string path = [] {
        const std::filesystem::path dir = std::filesystem::exists("/dev/shm")
                                              ? "/dev/shm"
                                              : std::filesystem::temp_directory_path();
        return (dir / ("wav_fuzz_" + std::to_string(getpid()) + ".wav")).string();
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetWriteToStderr(false);
        std::atexit([] { std::remove(ScratchFile().c_str()); });
        return true;
    }();
    (void)quiet;
    {
        std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) std::abort();
    }
    const std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::LoadWav(ScratchFile());
    if (!clip) return 0;
    if (clip->samples() != static_cast<int>(clip->data().size())) std::abort();
    volatile float sum = 0;
    for (const float sample : clip->data())
        sum = sum + sample;  // every sample is readable
    (void)sum;
    return 0;
}
