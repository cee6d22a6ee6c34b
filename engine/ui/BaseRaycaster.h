#pragma once
// The base of everything that turns a pointer position into hits: the UI's graphic raycaster and
// any scene raycaster. A raycaster takes part in the event system's raycasts while it is active
// and enabled.

#include <climits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;
class PointerEventData;

class BaseRaycaster : public Behaviour {
public:
    // Appends the hits under the pointer; the event system sorts them afterwards.
    virtual void Raycast(const PointerEventData& eventData,
                         std::vector<RaycastResult>& resultAppendList) = 0;
    // The camera the hits are seen through; null for screen-space overlays.
    virtual Camera* eventCamera() const = 0;
    // Higher values sort a raycaster's hits ahead of other raycasters' hits.
    virtual int sortOrderPriority() const { return INT_MIN; }
    virtual int renderOrderPriority() const { return INT_MIN; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
