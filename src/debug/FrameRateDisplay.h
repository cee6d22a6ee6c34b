#pragma once
// The frame rate on screen for testers: the analytics frame-rate counter's measure (the mean of
// the last 20 frames, as the play-time event reports it), written into a label as "60 FPS".
//
// It samples the real length of each frame, not the scaled one: a pause or a hit stop slows the
// game's clock, not the frames. The label is rewritten only when the whole number changes, from a
// buffer kept for the purpose, so a frame allocates nothing.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "src/analytics/FPSCounter.h"

namespace engine {
class Text;
}

class FrameRateDisplay : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;

    // What the label shows, or -1 before the first frame.
    int ShownRate() const { return shown_; }

    void Awake() override;
    void Update() override;

private:
    Quillmere::FPSCounter counter_;
    std::string text_;
    int shown_ = -1;
};
