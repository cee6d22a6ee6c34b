#pragma once
// The power-up screen: between waves the spawner opens it with an offer and waits while IsActive
// holds. It shows one card per offered power-up (as many as it has cards) and hides the rest; the
// card the player presses switches its power-up on for the rest of the run and closes the screen.
//
// One offer gives one power-up: once a card is chosen the screen is closed, further presses of
// that offer (a second finger in the same frame, a double tap) change nothing, and UI presses are
// held off for a moment so that the tap cannot fall through to what lies beneath.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class PowerUp;
class UI_Powerup;

class UI_Powerups : public engine::Behaviour {
public:
    std::vector<engine::Ref<UI_Powerup>> powerUpObjects;
    // True while the screen is open.
    bool IsActive = false;

    // Shows the screen with this offer, replacing one still open. The screen keeps the pointers,
    // not the records: they are the warrior's, which outlives the screen's offer.
    void Open(std::span<PowerUp* const> powerUps);
    // Switches on the power-up of the card at `index` and closes the screen.
    void Selected(int index);

    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe();

    std::vector<PowerUp*> currentPowerUps;
    std::vector<std::uint64_t> listeners_;
    bool subscribed_ = false;
};
