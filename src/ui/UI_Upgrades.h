#pragma once
// The upgrade shop, opened from the end screen's retry while the game stays paused: one card per
// upgrade of the warrior (max health, damage, gold drop, power-up frequency, in that order) and
// the warrior's gold, kept up to date while the shop is open. Closing it saves the upgrade levels
// and the gold, unpauses the game and loads the game scene again for a fresh run.
//
// The shop sets its cards up once, before it is first shown (its Start, or its first Open if that
// comes sooner); a card beyond the warrior's upgrades has nothing to show and stays hidden.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace Quillmere {
class SetTextCore;
}

class Levelable;
class PlayerController;
class UI_Upgrade;

class UI_Upgrades : public engine::Behaviour {
public:
    // Shows the warrior's gold.
    engine::Ref<Quillmere::SetTextCore> costText;
    std::vector<engine::Ref<UI_Upgrade>> powerUpObjects;
    engine::Ref<engine::Button> closeButton;
    // True while the shop is open.
    bool IsActive = false;

    void Open();
    // Saves, unpauses and starts the next run. Nothing once the shop is closed: the next run is
    // already on its way.
    void Close();

    void Start() override;
    void OnDestroy() override;

private:
    void StartUp();
    void ShowGold(int amount);

    std::vector<Levelable*> currentPowerUps;
    engine::Ref<PlayerController> warrior_;
    std::uint64_t goldListener_ = 0;
    bool started_ = false;
    std::string goldText_;
};
