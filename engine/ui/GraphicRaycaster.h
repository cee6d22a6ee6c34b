#pragma once
// Finds the graphics of its canvas under a pointer: every active raycast-target graphic whose
// rectangle contains the point, whose canvas groups block raycasts and whose RectMask2Ds contain
// the point. Hits come front first (the graphic drawn last first) and carry the canvas's sorting
// order; an overlay canvas's raycaster also ranks by that order against other raycasters.
// Graphics seen from behind are skipped unless ignoreReversedGraphics is off.
//
// One raycast is one walk over the canvas's kept hierarchy: what the ancestors contribute (world
// rotation, rectangle, canvas groups, masks, the pointer in their space) is worked out once per
// object on the way down, with the same arithmetic as the transforms' own queries, so a hit
// right on an edge comes out as it would through them.

#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/ui/BaseRaycaster.h"

namespace engine {

class Canvas;
class CanvasHierarchy;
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
        Quaternion rotation;
    };
    // One object of the hierarchy as the last raycast that reached it found it. Its world values
    // stand while its local values are the ones they were worked out from and its parent's
    // stand too: each working-out gets a new stamp, and a child remembers its parent's.
    struct Frame {
        std::uint64_t stamp;
        std::uint64_t parentStamp;
        Vector3 localPosition;
        Quaternion localRotation;
        Vector3 localScale;
        Quaternion rotation;
        Quaternion inverseLocalRotation;
        // The plane the object's rectangle lies in.
        Vector3 normal;
        float distance;
        // Its rectangle; empty for a plain Transform, as its children's parentRect reads it.
        Rect rect;
        // The last world point brought into its space, and where it landed.
        Vector3 inverseKey;
        Vector3 inverseValue;
        bool inverseKnown;
    };

    void Collect(int index, bool groupsAllow, bool masksAllow, bool rootStands);
    // Where the pointer's ray meets the object's plane, and whether that is inside its rectangle.
    bool HitsRectangle(int index, Vector3& world);
    Vector3 InverseTransformPointAt(int index, const Vector3& world);

    bool ignoreReversedGraphics_ = true;
    std::vector<Hit> hits_;
    std::vector<Frame> frames_;
    // Which snapshot frames_ follows: the canvas and its hierarchy's rebuild.
    std::int64_t framesCanvas_ = -1;
    int framesRebuild_ = -1;
    std::uint64_t lastStamp_ = 0;

    // The raycast under way.
    const CanvasHierarchy* hierarchy_ = nullptr;
    const Camera* camera_ = nullptr;
    Vector2 point_;
    Ray ray_;
    Vector3 view_;
    Vector3 eye_;
    int depth_ = 0;
};

}  // namespace engine
