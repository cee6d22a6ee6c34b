#pragma once
// Plays a clip through an audio source: as a one-shot that overlaps earlier plays (the default),
// or as the source's own clip, which a new play restarts and Stop ends. Without a source the
// effect uses the player object's AudioSource, adding one on the first play if there is none.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackEffect.h"

namespace engine {

class AudioClip;
class AudioSource;

class SoundFeedback : public FeedbackEffect {
public:
    std::shared_ptr<AudioClip> clip;
    Ref<AudioSource> source;
    float volume = 1.0f;  // times the intensity
    bool oneShot = true;

protected:
    void OnPlay() override;
    void OnStop() override;

private:
    AudioSource* Source();
};

}  // namespace engine
