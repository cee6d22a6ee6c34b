#include "src/ui/UI_Powerups.h"

#include <string>

#include "engine/core/GameObject.h"
#include "src/player/PowerUp.h"
#include "src/ui/UI_Powerup.h"
#include "src/util/DevLog.h"

void UI_Powerups::Start() {
    Subscribe();
}

// Also from Open: a screen built hidden has had no start-up when it first opens.
void UI_Powerups::Subscribe() {
    if (subscribed_) return;
    for (const auto& card : powerUpObjects) {
        if (card) card->onSelected.AddListener(this, &UI_Powerups::Selected);
    }
    subscribed_ = true;
}

void UI_Powerups::Open(std::span<PowerUp* const> powerUps) {
    Subscribe();
    gameObject().SetActive(true);
    IsActive = true;
    currentPowerUps.assign(powerUps.begin(), powerUps.end());
    for (std::size_t k = 0; k < powerUpObjects.size(); ++k) {
        UI_Powerup* card = powerUpObjects[k].get();
        if (!card) continue;
        const bool shown = k < powerUps.size() && powerUps[k];
        card->gameObject().SetActive(shown);
        if (shown) card->Set(*powerUps[k], static_cast<int>(k));
    }
}

void UI_Powerups::Selected(int index) {
    // A second click in the frame the screen closed must not take a second power-up.
    if (!IsActive) return;
    if (index < 0 || index >= static_cast<int>(currentPowerUps.size()) ||
        !currentPowerUps[static_cast<std::size_t>(index)]) {
        Quillmere::DevLog::LogError(this, "",
                                    "No power-up offered at card " + std::to_string(index));
        return;
    }
    currentPowerUps[static_cast<std::size_t>(index)]->Enable();
    IsActive = false;
    gameObject().SetActive(false);
}
