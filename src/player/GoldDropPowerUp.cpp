/*
 * Logs the gold curve; with the defaults level 1 gives 10 × 2^2 = 40.
 */
#include "src/player/GoldDropPowerUp.h"

#include <string>

#include "engine/core/Debug.h"

void GoldDropPowerUp::TestGold() const {
    for (int l = 0; l < maxLevel; ++l)
        engine::Debug::Log(std::to_string(l) + " : " + std::to_string(GetGoldAmount(l)));
}
