#pragma once
// The power-up screen the spawner opens between waves: one card per power-up offered (cards
// beyond the offer are hidden, offers beyond the cards are cut). Choosing a card switches its
// power-up on for the rest of the run and closes the screen; IsActive reads true until then.

#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class PowerUp;
class UI_Powerup;

class UI_Powerups : public engine::Behaviour {
public:
    std::vector<engine::Ref<UI_Powerup>> powerUpObjects;

private:
    std::vector<PowerUp*> currentPowerUps;

public:
    bool IsActive = false;

    void Start() override;
    void Open(std::span<PowerUp* const> powerUps);
    // The card at `index` of the offer was chosen. An index outside the offer is logged and
    // changes nothing, so a stray event cannot close the screen without a choice; a closed
    // screen takes no choice.
    void Selected(int index);

private:
    void Subscribe();
    bool subscribed_ = false;
};
