/*
 * Reaches the effects controller through the game controller, giving null until one is there.
 */
#include "src/game/GameBehaviour.h"

#include "src/game/EffectController.h"
#include "src/game/GameController.h"

namespace Quillmere {

EffectController* GameBehaviour::Effects() const {
    return gameController ? gameController->effects.get() : nullptr;
}

}  // namespace Quillmere
