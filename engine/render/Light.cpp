/*
 * Registers a light with the render system while it is enabled, skipping removal when the runtime
 * or that system is gone.
 */
#include "engine/render/Light.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Light::OnEnable() {
    RenderSystem::Get().Register(*this);
}

void Light::OnDisable() {
    if (Runtime* rt = Runtime::TryCurrent()) {
        if (RenderSystem* rs = rt->GetSystem<RenderSystem>()) rs->Unregister(*this);
    }
}

}  // namespace engine
