/*
 * Awake ties five message names to methods that invoke the matching events, so a sender needs only
 * the name.
 */
#include "src/effects/AnimationEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"

namespace Quillmere {

void AnimationEvent::Awake() {
    engine::Messages::Register(*this, "EventA", [this] { EventA(); });
    engine::Messages::Register(*this, "EventB", [this] { EventB(); });
    engine::Messages::Register(*this, "EventC", [this] { EventC(); });
    engine::Messages::Register(*this, "EventD", [this] { EventD(); });
    engine::Messages::Register(*this, "Close", [this] { Close(); });
}

void AnimationEvent::Close() {
    // Listeners are called before the object is switched off, so they run while it is still
    // active.
    onClose.Invoke();
    gameObject().SetActive(false);
}

}  // namespace Quillmere
