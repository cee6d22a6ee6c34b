#pragma once
// What every UI event carries: the event system it belongs to and whether a handler used it.
// Input modules keep their records between frames and Reset() them before each dispatch.

#include "engine/core/Ref.h"

namespace engine {

class BaseInputModule;
class EventSystem;
class GameObject;

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem);
    virtual ~BaseEventData() = default;
    BaseEventData(const BaseEventData&) = delete;
    BaseEventData& operator=(const BaseEventData&) = delete;

    // A handler that consumed the event marks it, so that a module can stop offering it further.
    bool used() const { return used_; }
    void Use() { used_ = true; }
    virtual void Reset() { used_ = false; }

    EventSystem* eventSystem() const;
    // The event system's active module; null without an event system.
    BaseInputModule* currentInputModule() const;
    // The event system's selection; setting it selects through the event system with this record.
    GameObject* selectedObject() const;
    void SetSelectedObject(GameObject* selected);

private:
    Ref<EventSystem> eventSystem_;
    bool used_ = false;
};

}  // namespace engine
