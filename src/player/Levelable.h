#pragma once
// An upgrade bought with gold between runs: its level is kept in the engine's preferences under
// SaveString. The price of the next level and the per-level values are computed in single
// precision and rounded to the nearest integer, halves to even, so the tables come out the same
// on every platform.

#include <string>

#include "src/player/PowerUp.h"

class Levelable : public PowerUp {
public:
    float amount = 0.1f;
    int maxLevel = 10;
    // Loaded from the preferences at start-up.
    int level = 0;
    int baseCost = 100;
    float exponent = 2;

    virtual std::string SaveString() const = 0;

    bool CanUpgrade() const { return level < maxLevel; }
    // The price of going from the current level to the next one.
    int GetCost() const { return GetCost(level); }
    // baseCost × (level + 1)^exponent.
    int GetCost(int atLevel) const;
    float GetMultiplier() const { return amount * static_cast<float>(level); }

    // Raises the level by one; the buyer checks maxLevel and takes the gold.
    void Enable() override;

    void SaveLevel() const;
    // A stored level outside 0..maxLevel cannot have been bought: it is logged and taken as the
    // nearest level in range, so that a damaged entry can neither kill the warrior at start-up
    // (a negative max-health level) nor price the shop out of range.
    void LoadLevel();

    // Writes the price of every level, "level : cost", to the engine's log.
    void Test() const;
};

// (level + 1)^exponent × scale in single precision, rounded halves to even (saturating).
int LevelCurve(int atLevel, float exponent, int scale);
