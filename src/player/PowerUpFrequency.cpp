/*
 * Enable adds one level per purchase, and GetPowerUpFrequency turns the level reached into a
 * shorter wave interval.
 */
#include "src/player/PowerUpFrequency.h"

#include <algorithm>
#include <cstdint>

#include "engine/math/Mathf.h"
#include "src/player/PlayerController.h"

void PowerUpFrequency::Enable() {
    ++level;
    enabled = true;
    if (PlayerController* player = PlayerController::i) player->RaiseStaminaChanged();
}

int PowerUpFrequency::GetPowerUpFrequency(int original) const {
    const std::int64_t fewer = engine::Mathf::RoundToInt(amount * static_cast<float>(level));
    // Amount 1 at level 3 would take an original 3 to 0, so it is raised to 1.
    return static_cast<int>(std::max<std::int64_t>(1, static_cast<std::int64_t>(original) - fewer));
}
