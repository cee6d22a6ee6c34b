/*
 * Supplies the countdown's clock by looking up the current controller on each read, so no pointer
 * is kept.
 */
#include "src/game/GameTimer.h"

#include "src/game/AbstractGameController.h"

namespace Quillmere {

float GameTimer::CurrentTime() const {
    const AbstractGameController* controller = AbstractGameController::instance;
    return controller ? controller->GameTime() : 0.0f;
}

}  // namespace Quillmere
