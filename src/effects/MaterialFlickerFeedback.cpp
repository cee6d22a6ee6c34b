#include "src/effects/MaterialFlickerFeedback.h"

namespace Quillmere {

void MaterialFlickerFeedback::OnPlay() {
    framesPassed_ = 0;
    if (active_) return;
    startMaterials_.clear();
    for (const auto& ref : targetRenderers) {
        engine::Renderer* r = ref.get();
        if (!r) continue;
        // Already flashing for another flicker (a kill's, landing during a hit's): that one gives
        // the renderer its own material back. Remembering the flash here would give the flash back
        // for good.
        if (r->sharedMaterial() == flickerMaterial) continue;
        startMaterials_.push_back({ref, r->sharedMaterial(), r->hasOwnMaterial()});
        r->SetSharedMaterial(flickerMaterial);
    }
    active_ = true;
}

void MaterialFlickerFeedback::OnUpdate(float /*t*/) {
    if (!active_) return;
    if (++framesPassed_ > duration) {
        Revert();
        Finish();
    }
}

void MaterialFlickerFeedback::Revert() {
    for (Remembered& m : startMaterials_) {
        engine::Renderer* r = m.renderer.get();
        if (!r) continue;
        if (m.own) {
            r->SetMaterial(std::move(m.material));
        } else {
            r->SetSharedMaterial(std::move(m.material));
        }
    }
    startMaterials_.clear();
    active_ = false;
}

}  // namespace Quillmere
