#pragma once
// The record of one pointer (a touch or a mouse button) that an input module keeps between frames:
// where it is, what it entered, pressed and drags, and the hits under it. Handlers read it; only
// the module writes it.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };
    // What a pointer's button did in this frame.
    enum class FramePressState { Pressed, Released, PressedAndReleased, NotChanged };

    using BaseEventData::BaseEventData;

    // The object the pointer is over (the lowest one that got pointer-enter); `hovered` holds
    // it and every ancestor that got pointer-enter too.
    Ref<GameObject> pointerEnter;
    // The object under the pointer when it was pressed, whether or not it handles the press.
    Ref<GameObject> rawPointerPress;
    // The object that receives drag events for this press.
    Ref<GameObject> pointerDrag;

    // The object that took the press: pointer-up and click go to it. Setting it remembers the
    // previous one as lastPress, which is how click counting knows a repeated press.
    GameObject* pointerPress() const { return pointerPress_; }
    void SetPointerPress(GameObject* pressed);
    GameObject* lastPress() const { return lastPress_; }

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;

    bool eligibleForClick = false;
    // Touches are non-negative finger ids; the mouse buttons are the negative ids of
    // PointerInputModule.
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    // Unscaled time of the last press, in seconds.
    float clickTime = 0.0f;
    int clickCount = 0;
    Vector2 scrollDelta;
    // When set (every press sets it), a drag starts only once the pointer has moved the event
    // system's pixelDragThreshold away from where it was pressed.
    bool useDragThreshold = true;
    bool dragging = false;
    InputButton button = InputButton::Left;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }

    // The cameras of the raycasters that found the entered and the pressed objects; null for
    // screen-space hits.
    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;

private:
    Ref<GameObject> pointerPress_;
    Ref<GameObject> lastPress_;
};

}  // namespace engine
