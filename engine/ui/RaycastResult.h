#pragma once
// One hit of a pointer raycast into the UI or the scene, with what the event system needs to order
// hits from different raycasters.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class BaseRaycaster;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;
    float distance = 0.0f;
    // Position of the hit in the raycaster's own list (smaller first among equals).
    float index = 0.0f;
    // Drawing depth within the raycaster: deeper is drawn later, so it is nearer the viewer.
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;

    // Both the object and the raycaster that found it still exist.
    bool isValid() const { return gameObject && module; }
    void Clear() { *this = RaycastResult(); }
};

}  // namespace engine
