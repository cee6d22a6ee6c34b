/*
 * Asks the event system afresh on each call, so a record kept between frames reports the current
 * module and selection rather than those at its creation; without an event system the getters
 * return null and setting the selection does nothing.
 */
#include "engine/ui/BaseEventData.h"

#include "engine/ui/EventSystem.h"

namespace engine {

BaseEventData::BaseEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}

EventSystem* BaseEventData::eventSystem() const {
    return eventSystem_.get();
}

BaseInputModule* BaseEventData::currentInputModule() const {
    EventSystem* system = eventSystem_.get();
    return system ? system->currentInputModule() : nullptr;
}

GameObject* BaseEventData::selectedObject() const {
    EventSystem* system = eventSystem_.get();
    return system ? system->currentSelectedGameObject() : nullptr;
}

void BaseEventData::SetSelectedObject(GameObject* selected) {
    if (EventSystem* system = eventSystem_.get()) system->SetSelectedGameObject(selected, *this);
}

}  // namespace engine
