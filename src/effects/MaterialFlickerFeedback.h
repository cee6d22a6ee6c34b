#pragma once
// A feedback effect that flashes renderers: for `duration` frames after its last play, every
// target renderer draws with flickerMaterial, then gets its own material back the way it had it
// (an instance of its own stays its own). Playing it again while it flickers only restarts the
// count. A renderer listed twice is not supported. A renderer that already draws flickerMaterial
// when the flicker starts (another flicker of the same flash runs on it) is left to that one.
// Playing and stepping allocate nothing once the list of remembered materials has grown to the
// targets.
//
// It counts frames, not seconds: the effect's time-based duration is not used (it runs until it
// gives the materials back).

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Quillmere {

class MaterialFlickerFeedback : public engine::FeedbackEffect {
public:
    MaterialFlickerFeedback() { FeedbackEffect::duration = kUntilFinished; }

    std::vector<engine::Ref<engine::Renderer>> targetRenderers;
    std::shared_ptr<engine::Material> flickerMaterial;
    // Frames; hides the effect's duration in seconds, which the flicker does not use.
    int duration = 2;

    bool IsFlickering() const { return active_; }

protected:
    void OnPlay() override;
    void OnUpdate(float t) override;
    void OnStop() override { Revert(); }

private:
    struct Remembered {
        engine::Ref<engine::Renderer> renderer;
        std::shared_ptr<engine::Material> material;
        bool own = false;
    };

    void Revert();

    int framesPassed_ = 0;
    std::vector<Remembered> startMaterials_;
    bool active_ = false;
};

}  // namespace Quillmere
