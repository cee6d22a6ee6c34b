/*
 * Sums the playing voices into a buffer, or moves them on silently, while other calls start, stop
 * and adjust them. Play fills a slot; Mix or Skip marks it Finished once its position passes the
 * end; Stop, StopOwner or Reap frees it, though Play may reuse a Finished slot directly. Public
 * methods lock mutex_ themselves and the private helpers rely on that lock being held. As
 * std::mutex is not recursive, a method holding it must not call another public one that locks.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// A negative pitch becomes rate 0: the voice stays on its sample and remains Playing, and its
// position never drops below 0, which keeps the index in Mix valid.
float Rate(float pitch) {
    return std::max(0.0f, pitch);
}

}  // namespace

// A Finished voice is still found until it is reaped or reused, so callers that need a sounding
// voice check the state as well.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    if (id.index < 0 || id.index >= kVoiceCount) return nullptr;
    Voice& v = voices_[id.index];
    return v.state != State::Free && v.generation == id.generation ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    return const_cast<AudioMixer*>(this)->Find(id);
}

// Gates both Render and Advance, so a held voice keeps its position on either clock. Suspension
// outranks ignoreListenerPause.
bool AudioMixer::Audible(const Voice& v) const {
    return v.state == State::Playing && !v.paused && !suspended_ &&
           (!listenerPaused_ || v.ignoreListenerPause);
}

// The generation stays as it is: the Free state makes old ids stale now, and the increment in the
// next Play keeps them stale afterwards.
void AudioMixer::Release(Voice& v) {
    v.clip.reset();
    v.data = nullptr;
    v.length = 0;
    v.owner = nullptr;
    v.state = State::Free;
}

AudioMixer::VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip,
                                     const VoiceSettings& settings, const void* owner, bool oneShot,
                                     float volumeScale) {
    if (!clip) return {};
    std::lock_guard lock(mutex_);
    Voice* slot = nullptr;
    for (Voice& v : voices_) {
        if (v.state != State::Playing) {
            slot = &v;
            break;
        }
    }
    if (!slot) {
        // Reached only when all voices are Playing, so no oneShot flag here is left over from an
        // ended sound. If none is a one-shot, the start is refused rather than cutting off a
        // regular voice.
        for (Voice& v : voices_) {
            if (v.oneShot && (!slot || v.startOrder < slot->startOrder)) slot = &v;
        }
    }
    if (!slot) return {};
    // Dropping the replaced clip here, on the main thread, is the point of holding it per voice.
    slot->clip = std::move(clip);
    slot->data = slot->clip->data().data();
    slot->length = slot->clip->samples();
    slot->position = 0.0;
    slot->volume = std::clamp(settings.volume, 0.0f, 1.0f);
    slot->volumeScale = std::max(0.0f, volumeScale);
    slot->pitch = settings.pitch;
    slot->loop = settings.loop && !oneShot;
    slot->oneShot = oneShot;
    slot->paused = false;
    slot->ignoreListenerPause = settings.ignoreListenerPause;
    // An empty clip starts out Finished, so Mix never reads its data or takes fmod by zero; the
    // returned id is valid but not playing.
    slot->state = slot->length > 0 ? State::Playing : State::Finished;
    slot->generation += 1;
    slot->startOrder = nextStart_++;
    slot->owner = owner;
    return {static_cast<int>(slot - voices_), slot->generation};
}

void AudioMixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) Release(*v);
}

void AudioMixer::StopOwner(const void* owner) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.state != State::Free && v.owner == owner) Release(v);
    }
}

void AudioMixer::Apply(Voice& v, const VoiceSettings& settings) {
    v.volume = std::clamp(settings.volume, 0.0f, 1.0f);
    v.pitch = settings.pitch;
    v.loop = settings.loop && !v.oneShot;
    v.ignoreListenerPause = settings.ignoreListenerPause;
}

void AudioMixer::ConfigureOwner(const void* owner, const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.state != State::Free && v.owner == owner) Apply(v, settings);
    }
}

// Touches only voices playing now; one started later begins unpaused.
void AudioMixer::SetOwnerPaused(const void* owner, bool paused) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.state == State::Playing && v.owner == owner) v.paused = paused;
    }
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && v->state == State::Playing && !v->paused;
}

bool AudioMixer::IsOwnerPlaying(const void* owner) const {
    std::lock_guard lock(mutex_);
    for (const Voice& v : voices_) {
        if (v.state == State::Playing && !v.paused && v.owner == owner) return true;
    }
    return false;
}

double AudioMixer::Position(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && v->state == State::Playing ? v->position : 0.0;
}

void AudioMixer::Seek(VoiceId id, double samplePosition) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id); v && v->state == State::Playing) {
        // Seeking to the very end is allowed: the next Mix then wraps a looping voice or finishes
        // a single one.
        v->position = std::clamp(samplePosition, 0.0, static_cast<double>(v->length));
    }
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return masterVolume_;
}

void AudioMixer::SetListenerPaused(bool paused) {
    std::lock_guard lock(mutex_);
    listenerPaused_ = paused;
}

bool AudioMixer::listenerPaused() const {
    std::lock_guard lock(mutex_);
    return listenerPaused_;
}

void AudioMixer::SetSuspended(bool suspended) {
    std::lock_guard lock(mutex_);
    suspended_ = suspended;
}

void AudioMixer::Mix(Voice& v, float* out, std::int64_t samples) {
    const double rate = Rate(v.pitch);
    const float gain = v.volume * v.volumeScale;
    const double length = static_cast<double>(v.length);
    for (std::int64_t i = 0; i < samples; ++i) {
        if (v.position >= length) {
            if (!v.loop) {
                v.state = State::Finished;
                return;
            }
            // Keeping the remainder, not resetting to 0, holds the loop in time: with length 4,
            // position 4.5 becomes 0.5.
            v.position = std::fmod(v.position, length);
        }
        const auto at = static_cast<std::int64_t>(v.position);
        const float frac = static_cast<float>(v.position - static_cast<double>(at));
        const float a = v.data[at];
        // Past the last sample a loop leans towards its start; a single play holds its end.
        const float b = at + 1 < v.length ? v.data[at + 1] : (v.loop ? v.data[0] : a);
        // At position 2.25 this adds 0.75 of sample 2 and 0.25 of sample 3, times the gain.
        out[i] += gain * (a + (b - a) * frac);
        v.position += rate;
    }
    // Catches a voice that ends exactly with the buffer, which would otherwise count as playing
    // until the next one.
    if (v.position >= length && !v.loop) v.state = State::Finished;
}

// Reaches in one step the place Mix would: from 90 in a clip of 100, 30 samples at pitch 2 give
// 150, which loops to 50 or finishes a single play.
void AudioMixer::Skip(Voice& v, std::int64_t samples) {
    v.position += Rate(v.pitch) * static_cast<double>(samples);
    const double length = static_cast<double>(v.length);
    if (v.position < length) return;
    if (v.loop) {
        v.position = std::fmod(v.position, length);
    } else {
        v.state = State::Finished;
    }
}

void AudioMixer::Render(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    std::lock_guard lock(mutex_);
    const auto n = static_cast<std::int64_t>(out.size());
    for (Voice& v : voices_) {
        if (Audible(v)) Mix(v, out.data(), n);
    }
    // Clipping comes after the sum and the master volume: two voices at 0.8 make 1.6, cut to 1 at
    // full volume but passed as 0.8 at half.
    for (float& s : out)
        s = std::clamp(s * masterVolume_, -1.0f, 1.0f);
}

void AudioMixer::Advance(std::int64_t samples) {
    if (samples <= 0) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (Audible(v)) Skip(v, samples);
    }
}

void AudioMixer::Reap() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.state == State::Finished) Release(v);
    }
}

int AudioMixer::activeVoiceCount() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    // Paused voices count too, as pausing leaves the state at Playing.
    for (const Voice& v : voices_)
        n += v.state == State::Playing ? 1 : 0;
    return n;
}

}  // namespace engine
