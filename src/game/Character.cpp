/*
 * Connects the message names to the character's handlers when it wakes; each handler then invokes
 * its matching event.
 */
#include "src/game/Character.h"

#include "engine/core/Messages.h"

namespace Quillmere {

void Character::Awake() {
    engine::Messages::Register(*this, "OnAutoAttackAnimation", [this] { OnAutoAttackAnimation(); });
    engine::Messages::Register(*this, "OnStepLeft", [this] { OnStepLeft(); });
    engine::Messages::Register(*this, "OnStepRight", [this] { OnStepRight(); });
}

}  // namespace Quillmere
