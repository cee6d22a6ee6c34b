/*
 * Hides its object at once in Awake, later through EndOfFrameHide, with hiding_ as the handle.
 */
#include "src/effects/HideMe.h"

#include "engine/core/GameObject.h"
#include "src/effects/EndOfFrameHide.h"

namespace Quillmere {

void HideMe::Awake() {
    if (onAwake) gameObject().SetActive(false);
}

void HideMe::Hide() {
    EndOfFrameHide::Hide(*this, hiding_);
}

}  // namespace Quillmere
