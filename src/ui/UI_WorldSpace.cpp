#include "src/ui/UI_WorldSpace.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "src/ui/UI_HealthBars.h"

void UI_WorldSpace::OnInitialize() {
    cam = engine::Camera::main();
    FaceCamera();
    if (healthBars) healthBars->Initialize(this);
}

void UI_WorldSpace::HandleUpdate() {
    FaceCamera();
    if (healthBars) healthBars->HandleUpdate();
}

void UI_WorldSpace::FaceCamera() {
    if (cam) transform().SetRotation(cam->transform().rotation());
}
