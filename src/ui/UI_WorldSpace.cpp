/*
 * Copies the main camera's rotation, looked up once at initialization, onto this transform there
 * and on each HandleUpdate.
 */
#include "src/ui/UI_WorldSpace.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Quillmere {

void UI_WorldSpace::OnInitialize() {
    cam = engine::Camera::main();
    FaceCamera();
}

void UI_WorldSpace::HandleUpdate() {
    FaceCamera();
}

void UI_WorldSpace::FaceCamera() {
    if (cam) transform().SetRotation(cam->transform().rotation());
}

}  // namespace Quillmere
