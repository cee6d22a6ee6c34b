#pragma once
// The base of input modules driven by pointers (touches and the mouse): one event record per
// pointer kept between frames, raycasting a pointer into the UI, and the move and drag steps every
// pointer goes through. The mouse's three buttons share one position and have a record each.

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerInputModule : public BaseInputModule {
public:
    // Pointer ids of the mouse buttons; touches use their non-negative finger ids.
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    // A mouse button's record and what the button did this frame.
    class MouseButtonEventData {
    public:
        PointerEventData::FramePressState buttonState =
            PointerEventData::FramePressState::NotChanged;
        PointerEventData* buttonData = nullptr;

        bool PressedThisFrame() const;
        bool ReleasedThisFrame() const;
    };

    // The three mouse buttons in one frame, left, right, middle.
    class MouseState {
    public:
        struct ButtonState {
            PointerEventData::InputButton button = PointerEventData::InputButton::Left;
            MouseButtonEventData eventData;
        };

        bool AnyPressesThisFrame() const;
        bool AnyReleasesThisFrame() const;
        ButtonState& GetButtonState(PointerEventData::InputButton button);
        void SetButtonState(PointerEventData::InputButton button,
                            PointerEventData::FramePressState stateForMouseButton,
                            PointerEventData* data);

    private:
        std::array<ButtonState, 3> buttons_{{{PointerEventData::InputButton::Left, {}},
                                             {PointerEventData::InputButton::Right, {}},
                                             {PointerEventData::InputButton::Middle, {}}}};
    };

    bool IsPointerOverGameObject(int pointerId) const override;

protected:
    // Finds the record of `id`, creating it when asked; answers whether it was created.
    bool GetPointerData(int id, PointerEventData*& data, bool create);
    void RemovePointerData(PointerEventData* data);
    // The record of `id` as a handle that outlives its removal from the module.
    std::shared_ptr<PointerEventData> SharePointerData(const PointerEventData* data) const;
    PointerEventData* GetLastPointerEventData(int id) const;

    // The touch's record updated for this frame (position, delta, current raycast) and whether it
    // went down or up in this frame.
    virtual PointerEventData* GetTouchPointerEventData(const Touch& touch, bool& pressed,
                                                       bool& released);
    // The three mouse buttons' records updated for this frame. `id` is the caller's name for the
    // mouse; the records are always those of kMouseLeftId, kMouseRightId and kMouseMiddleId.
    virtual MouseState& GetMousePointerEventData(int id);
    MouseState& GetMousePointerEventData() { return GetMousePointerEventData(0); }

    PointerEventData::FramePressState StateForMouseButton(int buttonId);
    static void CopyFromTo(const PointerEventData& from, PointerEventData& to);

    // Hover follows the object under the pointer.
    virtual void ProcessMove(PointerEventData& pointerEvent);
    // A pressed pointer that moves past the drag threshold begins a drag on its drag target and
    // then drags it every frame it moves; a drag that leaves the pressed object cancels the press.
    virtual void ProcessDrag(PointerEventData& pointerEvent);
    // A press over something that is not (inside) the selection deselects it.
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& pointerEvent);
    // Every pointer leaves what it hovers, the records are dropped and the selection cleared.
    void ClearSelection();

    static bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold,
                                bool useDragThreshold);

private:
    std::vector<std::pair<int, std::shared_ptr<PointerEventData>>> pointerData_;
    MouseState mouseState_;
};

}  // namespace engine
