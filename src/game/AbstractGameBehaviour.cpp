/*
 * Takes a component's position straight from its transform and writes it back there, keeping no
 * copy.
 */
#include "src/game/AbstractGameBehaviour.h"

#include "engine/core/Transform.h"

namespace Quillmere {

engine::Vector3 AbstractGameBehaviour::Position() const {
    return transform().position();
}

void AbstractGameBehaviour::SetPosition(const engine::Vector3& position) {
    transform().SetPosition(position);
}

}  // namespace Quillmere
