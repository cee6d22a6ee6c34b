/*
 * Passes each read and write of the scene lighting to the current runtime's render system and
 * keeps no state here. Because RenderSystem::Get() adds the system when it is absent, even a
 * getter can create it with its default lighting.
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

Color RenderSettings::ambientGroundColor() {
    return RenderSystem::Get().ambientGroundColor();
}

void RenderSettings::SetAmbientGroundColor(const Color& color) {
    RenderSystem::Get().SetAmbientGroundColor(color);
}

Color RenderSettings::rimColor() {
    return RenderSystem::Get().rimColor();
}

float RenderSettings::rimPower() {
    return RenderSystem::Get().rimPower();
}

void RenderSettings::SetRimLight(const Color& color, float power) {
    RenderSystem::Get().SetRimLight(color, power);
}

}  // namespace engine
