#pragma once
// Finds the graphics of its canvas under a pointer: every active raycast-target graphic whose
// rectangle contains the point, whose canvas groups block raycasts and whose RectMask2Ds contain
// the point. Hits come front first (the graphic drawn last first) and carry the canvas's sorting
// order; an overlay canvas's raycaster also ranks by that order against other raycasters.
// Graphics seen from behind are skipped unless ignoreReversedGraphics is off.

#include <vector>

#include "engine/ui/BaseRaycaster.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

class GraphicRaycaster : public BaseRaycaster {
public:
    bool ignoreReversedGraphics() const { return ignoreReversedGraphics_; }
    void SetIgnoreReversedGraphics(bool ignore) { ignoreReversedGraphics_ = ignore; }

    void Raycast(const PointerEventData& eventData,
                 std::vector<RaycastResult>& resultAppendList) override;
    Camera* eventCamera() const override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;

    Canvas* canvas() const;

private:
    struct Hit {
        Graphic* graphic;
        int depth;
        float distance;
        Vector3 worldPosition;
    };

    void Collect(GameObject& go, bool isCanvasRoot, const Vector2& point, const Camera* camera,
                 int& depth);

    bool ignoreReversedGraphics_ = true;
    std::vector<Hit> hits_;
};

}  // namespace engine
