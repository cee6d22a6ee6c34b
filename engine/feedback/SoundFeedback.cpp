/*
 * Resolves an audio source and plays the clip on it, either as a one-shot or by taking over the
 * source's own clip and volume.
 */
#include "engine/feedback/SoundFeedback.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/math/Mathf.h"

namespace engine {

AudioSource* SoundFeedback::Source() {
    if (!source) {
        GameObject& go = owner()->gameObject();
        AudioSource* found = go.GetComponent<AudioSource>();
        if (!found) {
            found = &go.AddComponent<AudioSource>();
            found->playOnAwake = false;
        }
        // Stored in the public field, so later plays reuse it without another component lookup.
        source = found;
    }
    return source.get();
}

void SoundFeedback::OnPlay() {
    if (!clip) return;
    AudioSource* s = Source();
    if (!s) return;
    const float level = Mathf::Clamp01(volume * currentIntensity());
    if (oneShot) {
        s->PlayOneShot(clip, level);
        return;
    }
    s->clip = clip;
    s->volume = level;
    s->Play();
}

void SoundFeedback::OnStop() {
    if (oneShot) return;
    // Reads the field rather than calling Source(), so that stopping never adds a component. The
    // clip comparison spares a source that has since been given another clip.
    if (AudioSource* s = source.get(); s && s->clip == clip) s->Stop();
}

}  // namespace engine
