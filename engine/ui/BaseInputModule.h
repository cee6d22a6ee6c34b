#pragma once
// The base of the event system's input modules: a component beside the EventSystem that turns
// one kind of input into UI events. The event system ticks every module each frame, picks the
// active one and lets it Process; this base offers what every module needs: the input source,
// reusable event records, pointer enter/exit along the hierarchy and axis reading.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/BaseInput.h"
#include "engine/ui/MoveDirection.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class EventSystem;
class PointerEventData;

class BaseInputModule : public Behaviour {
public:
    BaseInputModule();
    ~BaseInputModule() override;

    // What the module reads: the override when one is set, otherwise the engine's Input.
    const BaseInput& input() const { return inputOverride_ ? *inputOverride_ : defaultInput_; }
    const BaseInput* inputOverride() const { return inputOverride_; }
    // The caller keeps the override alive while it is set; null returns to the engine's Input.
    void SetInputOverride(const BaseInput* input) { inputOverride_ = input; }

    // The event system on this object.
    EventSystem* eventSystem() const;

    virtual void Process() = 0;
    virtual bool IsPointerOverGameObject(int /*pointerId*/) const { return false; }
    // Whether the module wants to become the active one this frame: by default while it is
    // active and enabled.
    virtual bool ShouldActivateModule() const;
    virtual void DeactivateModule() {}
    virtual void ActivateModule() {}
    // Called every frame on every module, active or not, before the active module processes.
    virtual void UpdateModule() {}
    virtual bool IsModuleSupported() const { return true; }

    void OnEnable() override;
    void OnDisable() override;

    // The first hit that has an object, or an empty result.
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& candidates);
    // Left or right when |x| > |y|, else up or down; None inside the dead zone (a radius).
    static MoveDirection DetermineMoveDirection(float x, float y);
    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone);
    // The nearest object that is `a` or one of its ancestors and also `b` or one of b's.
    static GameObject* FindCommonRoot(GameObject* a, GameObject* b);

protected:
    // Moves the pointer's hover from its entered object to `newEnterTarget`: pointer-exit goes to
    // the old object and its ancestors below the common root, pointer-enter to the new object and
    // its ancestors below it. A null target exits everything hovered.
    void HandlePointerExitAndEnter(PointerEventData& currentPointerData,
                                   GameObject* newEnterTarget);

    // The module's reusable records, reset on every call.
    AxisEventData& GetAxisEventData(float x, float y, float moveDeadZone);
    BaseEventData& GetBaseEventData();

    std::vector<RaycastResult> raycastResultCache_;

private:
    BaseInput defaultInput_;
    const BaseInput* inputOverride_ = nullptr;
    mutable Ref<EventSystem> eventSystem_;
    std::unique_ptr<AxisEventData> axisEventData_;
    std::unique_ptr<BaseEventData> baseEventData_;
};

}  // namespace engine
