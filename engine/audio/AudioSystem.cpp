#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

AudioOutput& PreferredOutput() {
    static AudioOutput output = AudioOutput::Automatic;
    return output;
}

// The order of the source list, so that a voice's owner is found by a binary search.
struct ByAddress {
    bool operator()(const void* a, const void* b) const { return std::less<const void*>{}(a, b); }
};

}  // namespace

void AudioSystem::SetPreferredOutput(AudioOutput output) {
    PreferredOutput() = output;
}
AudioOutput AudioSystem::preferredOutput() {
    return PreferredOutput();
}

AudioSystem& AudioSystem::Get() {
    return Runtime::Current().GetOrAddSystem<AudioSystem>();
}

AudioSystem::AudioSystem() {
    const AudioOutput output = PreferredOutput();
    const bool wallClock = Runtime::Current().options().clock == ClockMode::Wall;
    // An explicit Device request tries to open one under any clock, Automatic only under the wall
    // clock. A failed open leaves device_ null, which is what selects the frame clock later.
    if (output == AudioOutput::Device || (output == AudioOutput::Automatic && wallClock)) {
        std::string reason;
        device_ = AudioDevice::Open(mixer_, output == AudioOutput::Device, reason);
        if (!device_) {
            Debug::Log("Audio: no output device (" + reason +
                       "); playback follows the frame clock");
        }
    }
    // The mixer is suspended as well as the device, so playback on the frame clock holds too.
    pauseListener_ = Application::pauseChanged().AddListener([this](bool paused) {
        mixer_.SetSuspended(paused);
        if (device_) device_->SetPaused(paused);
    });
}

AudioSystem::~AudioSystem() {
    // The listener captures this, so it goes before the device it uses.
    Application::pauseChanged().RemoveListener(pauseListener_);
    device_.reset();
}

void AudioSystem::Add(AudioSource& source) {
    const auto it = std::lower_bound(sources_.begin(), sources_.end(), &source, ByAddress{});
    if (it == sources_.end() || *it != &source) sources_.insert(it, &source);
}

void AudioSystem::Remove(AudioSource& source) {
    const auto it = std::lower_bound(sources_.begin(), sources_.end(), &source, ByAddress{});
    if (it != sources_.end() && *it == &source) sources_.erase(it);
}

void AudioSystem::OnFrameStart() {
    if (!device_) {
        // Whole samples only; the remainder waits for the next frame, so that no time is lost
        // to rounding over a long run.
        pendingSamples_ += Runtime::Current().time().unscaledDeltaTime * AudioClip::kFrequency;
        // With 800.4 samples pending, 800 are advanced and 0.4 is carried over.
        const double whole = std::floor(pendingSamples_);
        pendingSamples_ -= whole;
        mixer_.Advance(static_cast<std::int64_t>(whole));
    }
    mixer_.Reap();
}

void AudioSystem::OnRender() {
    // Only sources that own a busy voice are read: most of a crowd's sources are silent.
    mixer_.ConfigureOwners([this](const void* owner, AudioMixer::VoiceSettings& out) {
        const auto it = std::lower_bound(sources_.begin(), sources_.end(), owner, ByAddress{});
        if (it == sources_.end() || *it != owner) return false;
        out = (*it)->settings();
        return true;
    });
}

}  // namespace engine
