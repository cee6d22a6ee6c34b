/*
 * Tracks the controller that woke last.
 */
#include "src/game/AbstractGameController.h"

namespace Quillmere {

AbstractGameController* AbstractGameController::instance = nullptr;

AbstractGameController::AbstractGameController() = default;

AbstractGameController::~AbstractGameController() {
    // Cleared only by its current holder, so destroying an older controller leaves a newer one
    // reachable.
    if (instance == this) instance = nullptr;
}

void AbstractGameController::Awake() {
    instance = this;
}

}  // namespace Quillmere
