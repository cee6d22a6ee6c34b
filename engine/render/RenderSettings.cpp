/*
 * Holds no state: both calls reach the RenderSystem, whose next OnRender copies the colour into
 * the frame.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderSystem.h"

namespace engine {

Color RenderSettings::ambientLight() {
    return RenderSystem::Get().ambientLight();
}

void RenderSettings::SetAmbientLight(const Color& color) {
    RenderSystem::Get().SetAmbientLight(color);
}

}  // namespace engine
