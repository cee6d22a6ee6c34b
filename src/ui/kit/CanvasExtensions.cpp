#include "src/ui/kit/CanvasExtensions.h"

#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Quillmere {

engine::Vector2 CanvasExtensions::ConvertScreenPoint(engine::Canvas& parentCanvas,
                                                     const engine::Vector2& screenPoint) {
    const engine::Camera* camera =
        parentCanvas.renderMode() == engine::RenderMode::ScreenSpaceOverlay
            ? nullptr
            : parentCanvas.worldCamera();
    engine::Vector2 local = engine::Vector2::zero;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parentCanvas.rectTransform(),
                                                                     screenPoint, camera, local);
    const engine::Vector3 world =
        parentCanvas.transform().TransformPoint(engine::Vector3(local.x, local.y, 0.0f));
    return {world.x, world.y};
}

}  // namespace Quillmere
