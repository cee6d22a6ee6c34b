#pragma once
// The UI's event system: owns the selection, runs the input modules on its object and raycasts
// pointers through every enabled raycaster. Each frame (in its Update) it ticks every module, makes
// the first module that is supported and wants to be active the active one, and lets that module
// process the frame's input. Only the current event system (the one enabled last) runs.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class BaseEventData;
class BaseInputModule;
class PointerEventData;

class EventSystem : public Behaviour {
public:
    EventSystem();
    ~EventSystem() override;

    // The event system enabled most recently (and still enabled), or null.
    static EventSystem* current();
    static void SetCurrent(EventSystem* eventSystem);

    // Whether modules send move, submit and cancel to the selection.
    bool sendNavigationEvents = true;
    // How far in pixels a pressed pointer moves before it starts a drag.
    int pixelDragThreshold = 10;

    GameObject* currentSelectedGameObject() const { return currentSelected_.get(); }
    // What a module selects when it becomes active and nothing is selected.
    GameObject* firstSelectedGameObject() const { return firstSelected_.get(); }
    void SetFirstSelectedGameObject(GameObject* go) { firstSelected_ = go; }
    BaseInputModule* currentInputModule() const { return currentInputModule_.get(); }
    // True while a selection change is sending its deselect and select events.
    bool alreadySelecting() const { return selecting_; }

    // Sends deselect to the old selection and select to the new one. Selecting from inside those
    // handlers is refused and logged.
    void SetSelectedGameObject(GameObject* selected, BaseEventData& eventData);
    void SetSelectedGameObject(GameObject* selected);

    // Fills `results` (cleared first) with the hits of every enabled raycaster, front first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    // The comparison RaycastAll sorts with: negative when `lhs` lies in front of `rhs`.
    static int RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs);

    // Whether the pointer (a mouse button id or a finger id) is over an object that got
    // pointer-enter.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Re-reads the active and enabled modules on this object; modules call it when they are
    // enabled or disabled.
    void UpdateModules();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ChangeEventModule(BaseInputModule* module);

    std::vector<Ref<BaseInputModule>> modules_;
    Ref<BaseInputModule> currentInputModule_;
    Ref<GameObject> firstSelected_;
    Ref<GameObject> currentSelected_;
    bool selecting_ = false;
    std::unique_ptr<BaseEventData> selectionData_;
};

}  // namespace engine
