#pragma once
// Upgrade: fewer cleared waves between power-up offers, round(amount × level) fewer, never
// fewer than one.

#include "src/player/Levelable.h"

class PowerUpFrequency : public Levelable {
public:
    std::string SaveString() const override { return "PowerUpFrequency"; }
    void Enable() override;
    // The effective number of waves per offer for the spawner's configured `original`.
    int GetPowerUpFrequency(int original) const;
};
