#include "src/player/Levelable.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/PlayerPrefs.h"

int LevelCurve(int atLevel, float exponent, int scale) {
    // The power is taken in double and narrowed, as the engine's float power does; the product is
    // a float product. Widening first keeps level + 1 from overflowing at the top of the range.
    const float base = static_cast<float>(static_cast<double>(atLevel) + 1.0);
    const float power =
        static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
    return engine::Mathf::RoundToInt(power * static_cast<float>(scale));
}

int Levelable::GetCost(int atLevel) const {
    return LevelCurve(atLevel, exponent, baseCost);
}

void Levelable::Enable() {
    enabled = true;
    ++level;
}

void Levelable::SaveLevel() const {
    engine::PlayerPrefs::SetInt(SaveString(), level);
}

void Levelable::LoadLevel() {
    const std::string key = SaveString();
    const int stored = engine::PlayerPrefs::GetInt(key, 0);
    level = engine::Mathf::Clamp(stored, 0, std::max(0, maxLevel));
    if (level != stored) {
        engine::Debug::LogWarning("Upgrade level " + std::to_string(stored) + " stored under \"" +
                                  key + "\" is outside 0.." + std::to_string(maxLevel) +
                                  "; using " + std::to_string(level));
    }
    enabled = level > 0;
}

void Levelable::Test() const {
    for (int l = 0; l < maxLevel; ++l)
        engine::Debug::Log(std::to_string(l) + " : " + std::to_string(GetCost(l)));
}
