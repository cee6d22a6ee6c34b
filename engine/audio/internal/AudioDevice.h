#pragma once
// The SDL output behind the mixer: an audio device whose callback thread renders the mixer.
// Opening fails quietly (null) when SDL has no usable device; the caller then plays on the frame
// clock instead.

#include <memory>
#include <string>
#include <utility>

namespace engine {

class AudioMixer;

class AudioDevice {
public:
    // SDL's "dummy" driver opens but nobody hears it, and it keeps its own clock: it counts as a
    // device only when `acceptDummy` is set. `reason` tells why nothing was opened.
    static std::unique_ptr<AudioDevice> Open(AudioMixer& mixer, bool acceptDummy,
                                             std::string& reason);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    const std::string& driver() const { return driver_; }
    // Stops the callback (the application went to the background) and starts it again.
    void SetPaused(bool paused);

private:
    AudioDevice(unsigned id, std::string driver) : id_(id), driver_(std::move(driver)) {}

    unsigned id_;
    std::string driver_;
};

}  // namespace engine
