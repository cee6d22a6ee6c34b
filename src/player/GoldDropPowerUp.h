#pragma once
// Upgrade: more gold per coin, goldBaseAmount × (level + 1)^goldExponent. A coin is worth the
// amount of the level at the moment it is collected.

#include "src/player/Levelable.h"

class GoldDropPowerUp : public Levelable {
public:
    int goldBaseAmount = 10;
    float goldExponent = 2;

    std::string SaveString() const override { return "GoldDrop"; }
    int GetGoldAmount() const { return GetGoldAmount(level); }
    int GetGoldAmount(int atLevel) const {
        return LevelCurve(atLevel, goldExponent, goldBaseAmount);
    }
    // Writes the gold per coin of every level, "level : amount", to the engine's log.
    void TestGold() const;
};
