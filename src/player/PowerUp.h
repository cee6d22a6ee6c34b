#pragma once
// The base of the warrior's power-ups and upgrades: what the power-up and upgrade screens show of
// it, and whether it is on. A power-up whose `enabled` was set on the warrior in the editor is
// switched on at the start of every run.

#include <memory>
#include <string>

#include "engine/math/Color.h"

namespace engine {
class Sprite;
}

class PowerUp {
public:
    std::shared_ptr<engine::Sprite> icon;
    engine::Color color = engine::Color::white;
    bool enabled = false;
    std::string name;
    std::string description;
    // Once on, a unique power-up is not offered again in the same run.
    bool unique = false;

    PowerUp() = default;
    PowerUp(const PowerUp&) = default;
    PowerUp& operator=(const PowerUp&) = default;
    virtual ~PowerUp() = default;

    virtual void Enable() { enabled = true; }
    virtual void Disable() { enabled = false; }
};
