#pragma once
// The engine's stock input module: touches, the mouse, and keyboard or pad navigation. Each frame
// it sends update-selected to the selection, then (when the event system sends navigation events)
// a move or submit/cancel, then processes the touches, or the mouse when no touch is down. On a
// desktop platform it ignores input while the application has no focus.

#include <memory>
#include <string>

#include "engine/ui/PointerInputModule.h"

namespace engine {

class StandaloneInputModule : public PointerInputModule {
public:
    enum class InputMode { Mouse = 0, Buttons = 1 };

    InputMode inputMode() const { return InputMode::Mouse; }

    // Keeps the module active and supported whatever devices there are.
    bool forceModuleActive() const { return forceModuleActive_; }
    void SetForceModuleActive(bool value) { forceModuleActive_ = value; }
    bool allowActivationOnMobileDevice() const { return forceModuleActive_; }
    void SetAllowActivationOnMobileDevice(bool value) { forceModuleActive_ = value; }

    // Move events per second while a direction is held, after the first repeat.
    float inputActionsPerSecond() const { return inputActionsPerSecond_; }
    void SetInputActionsPerSecond(float value) { inputActionsPerSecond_ = value; }
    // Seconds a direction is held before it repeats.
    float repeatDelay() const { return repeatDelay_; }
    void SetRepeatDelay(float value) { repeatDelay_ = value; }
    const std::string& horizontalAxis() const { return horizontalAxis_; }
    void SetHorizontalAxis(std::string value) { horizontalAxis_ = std::move(value); }
    const std::string& verticalAxis() const { return verticalAxis_; }
    void SetVerticalAxis(std::string value) { verticalAxis_ = std::move(value); }
    const std::string& submitButton() const { return submitButton_; }
    void SetSubmitButton(std::string value) { submitButton_ = std::move(value); }
    const std::string& cancelButton() const { return cancelButton_; }
    void SetCancelButton(std::string value) { cancelButton_ = std::move(value); }

    void UpdateModule() override;
    bool IsModuleSupported() const override;
    bool ShouldActivateModule() const override;
    void ActivateModule() override;
    void DeactivateModule() override;
    void Process() override;

protected:
    // The object under the mouse's left-button pointer in the last processed frame.
    GameObject* GetCurrentFocusedGameObject() const { return currentFocusedGameObject_.get(); }

    // Without focus on a desktop platform, input is not for this app.
    static bool ShouldIgnoreEventsOnNoFocus();

    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    // The raw axes; an axis whose button went down this frame snaps to -1 or +1.
    Vector2 GetRawMoveVector();

    // Answers whether any touch was present.
    bool ProcessTouchEvents();
    void ProcessTouchPress(PointerEventData& pointerEvent, bool pressed, bool released);
    void ProcessMouseEvent(int id = 0);
    void ProcessMousePress(MouseButtonEventData& data);

private:
    // The start of every press, touch or mouse: the record readied for a click or a drag, and
    // the selection dropped when the press lands elsewhere.
    void StartPress(PointerEventData& pointerEvent, GameObject* currentOverGo);
    // The shared press half of touch and mouse presses; answers nothing, updates the record.
    void PressPointer(PointerEventData& pointerEvent, GameObject* currentOverGo);
    void ReleaseClickOrDrop(PointerEventData& pointerEvent, GameObject* currentOverGo);

    float prevActionTime_ = 0.0f;
    Vector2 lastMoveVector_;
    int consecutiveMoveCount_ = 0;
    Vector2 lastMousePosition_;
    Vector2 mousePosition_;
    Ref<GameObject> currentFocusedGameObject_;
    // The record of the last press or release handled; kept alive after its touch is removed.
    std::shared_ptr<PointerEventData> inputPointerEvent_;
    std::string horizontalAxis_ = "Horizontal";
    std::string verticalAxis_ = "Vertical";
    std::string submitButton_ = "Submit";
    std::string cancelButton_ = "Cancel";
    float inputActionsPerSecond_ = 10.0f;
    float repeatDelay_ = 0.5f;
    bool forceModuleActive_ = false;
};

}  // namespace engine
