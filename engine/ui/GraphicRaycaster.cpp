#include "engine/ui/GraphicRaycaster.h"

#include <climits>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Canvas* GraphicRaycaster::canvas() const {
    return GetComponent<Canvas>();
}

Camera* GraphicRaycaster::eventCamera() const {
    const Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

int GraphicRaycaster::sortOrderPriority() const {
    const Canvas* c = canvas();
    return c && c->drawsAsOverlay() ? c->sortingOrder() : INT_MIN;
}

int GraphicRaycaster::renderOrderPriority() const {
    return sortOrderPriority();
}

void GraphicRaycaster::Collect(GameObject& go, bool isCanvasRoot, const Vector2& point,
                               const Camera* camera, int& depth) {
    if (!go.activeSelf()) return;
    if (!isCanvasRoot) {
        if (const auto* nested = go.GetComponent<Canvas>(); nested && !nested->enabled()) return;
    }
    for (int i = 0; i < go.componentCount(); ++i) {
        auto* g = dynamic_cast<Graphic*>(&go.componentAt(i));
        if (!g || g->isDestroying() || !g->enabled()) continue;
        // Depth counts every drawn graphic, as the canvas draws them.
        const int d = depth++;
        if (!g->raycastTarget()) continue;
        const RectTransform& rt = g->rectTransform();
        const Vector3 facing = rt.rotation() * Vector3::forward;
        const Vector3 view = camera ? camera->transform().forward() : Vector3::forward;
        if (ignoreReversedGraphics_ && Vector3::Dot(view, facing) <= 0.0f) continue;
        Vector3 world;
        if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, point, camera, world))
            continue;
        const Vector3 local = rt.InverseTransformPoint(world);
        if (!rt.rect().Contains(Vector2(local.x, local.y))) continue;
        if (!g->Raycast(point, camera)) continue;
        const float distance =
            camera ? Vector3::Distance(camera->transform().position(), world) : 0.0f;
        hits_.push_back(Hit{g, d, distance, world});
    }
    for (int i = 0; i < go.childCount(); ++i)
        Collect(go.childAt(i), false, point, camera, depth);
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData,
                               std::vector<RaycastResult>& resultAppendList) {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled()) return;
    const Camera* camera = c->eventCamera();
    if (camera && !camera->pixelRect().Contains(eventData.position)) return;

    hits_.clear();
    int depth = 0;
    Collect(c->gameObject(), true, eventData.position, camera, depth);

    // Collected in drawing order: the last drawn is the front.
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        RaycastResult r;
        r.gameObject = &it->graphic->gameObject();
        r.module = this;
        r.distance = it->distance;
        r.index = static_cast<float>(resultAppendList.size());
        r.depth = it->depth;
        r.sortingLayer = 0;
        r.sortingOrder = c->sortingOrder();
        r.worldPosition = it->worldPosition;
        r.worldNormal = it->graphic->transform().rotation() * Vector3::back;
        r.screenPosition = eventData.position;
        resultAppendList.push_back(r);
    }
}

}  // namespace engine
