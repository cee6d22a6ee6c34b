#pragma once
// Upgrade: amount × level added to every dash hit and blow.

#include "src/player/Levelable.h"

class DamageUp : public Levelable {
public:
    std::string SaveString() const override { return "Damage"; }
};
