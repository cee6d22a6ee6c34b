#pragma once
// Relays the events that a clip places (messages "EventA" to "EventD" and "Close") to listeners
// set up in the scene; Close also hides the object, for pop-ups that end themselves.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Quillmere {

class AnimationEvent : public engine::Component {
public:
    engine::Event<> onClose;
    engine::Event<> eventA;
    engine::Event<> eventB;
    engine::Event<> eventC;
    engine::Event<> eventD;

    void Awake() override;

    void EventA() { eventA.Invoke(); }
    void EventB() { eventB.Invoke(); }
    void EventC() { eventC.Invoke(); }
    void EventD() { eventD.Invoke(); }
    void Close();
};

}  // namespace Quillmere
