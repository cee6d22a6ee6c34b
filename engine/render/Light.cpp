/*
 * Keeps a light registered with the render system while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Light::OnEnable() {
    RenderSystem::Get().Register(*this);
}

void Light::SetShadowStrength(float strength) {
    shadowStrength_ = Mathf::Clamp01(strength);
}

void Light::OnDisable() {
    // Without a runtime or render system there is nothing to unregister from.
    if (Runtime* rt = Runtime::TryCurrent()) {
        if (RenderSystem* rs = rt->GetSystem<RenderSystem>()) rs->Unregister(*this);
    }
}

}  // namespace engine
