#include "engine/audio/SoundEnvelope.h"

#include <algorithm>

namespace engine {

float SoundEnvelope::Evaluate(float time, float duration) const {
    if (time < 0.0f || time > duration) return 0.0f;
    float level;
    if (attack > 0.0f && time < attack) {
        level = time / attack;
    } else if (decay > 0.0f && time < attack + decay) {
        level = 1.0f + (sustain - 1.0f) * ((time - attack) / decay);
    } else {
        level = sustain;
    }
    // The release is a ramp over the last `release` seconds; it multiplies rather than replaces
    // so that a sound shorter than its attack plus release still fades in and out.
    if (release > 0.0f) level *= std::clamp((duration - time) / release, 0.0f, 1.0f);
    return level;
}

}  // namespace engine
