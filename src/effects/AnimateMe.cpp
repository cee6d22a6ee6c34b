/*
 * Passes requests on to the clip player, if one is set, and leaves hiding to EndOfFrameHide.
 */
#include "src/effects/AnimateMe.h"

#include "engine/core/GameObject.h"
#include "src/effects/EndOfFrameHide.h"

namespace Quillmere {

void AnimateMe::RestartAnimation() {
    gameObject().SetActive(true);
    if (engine::Animation* player = animate.get()) player->Rewind();
}

void AnimateMe::Play(std::string_view animName) {
    if (engine::Animation* player = animate.get()) player->Play(animName);
}

void AnimateMe::Hide() {
    EndOfFrameHide::Hide(*this, hiding_);
}

void AnimateMe::OnDisable() {
    // With hideOnDisable off, disabling the component requests no hide.
    if (hideOnDisable) Hide();
}

}  // namespace Quillmere
