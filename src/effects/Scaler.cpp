/*
 * Sets an absolute local scale, so calls do not compound: offset 0.5, baseScale 1 and scale 2 give
 * 2.5.
 */
#include "src/effects/Scaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Quillmere {

void Scaler::SetScale(float scale) {
    gameObject().SetActive(false);
    gameObject().SetActive(true);
    SetScaleNoVis(scale);
}

void Scaler::SetScaleNoVis(float scale) {
    transform().SetLocalScale(offset + baseScale * scale);
}

}  // namespace Quillmere
