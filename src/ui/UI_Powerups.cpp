/*
 * Runs one offer from opening to choice. Open copies the offered pointers and fills the cards by
 * position, so a card's index is also its place in currentPowerUps. A press comes back through the
 * card's onSelected to Selected, which enables that entry and hides the screen. IsActive gates the
 * two: Open raises it, and the first valid press drops it.
 */
#include "src/ui/UI_Powerups.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "src/game/GameController.h"
#include "src/player/PowerUp.h"
#include "src/ui/UI_Powerup.h"

namespace {

// As long as a button press holds UI input off anywhere else in the game.
constexpr float kChoiceBlockSeconds = 0.5f;

}  // namespace

void UI_Powerups::Start() {
    Subscribe();
}

void UI_Powerups::OnDestroy() {
    for (std::size_t k = 0; k < powerUpObjects.size() && k < listeners_.size(); ++k) {
        if (UI_Powerup* card = powerUpObjects[k].get())
            card->onSelected.RemoveListener(listeners_[k]);
    }
}

void UI_Powerups::Subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    listeners_.reserve(powerUpObjects.size());
    for (const engine::Ref<UI_Powerup>& card : powerUpObjects) {
        std::uint64_t id = 0;
        if (card) {
            id = card->onSelected.AddListener([self = engine::Ref<UI_Powerups>(this)](int index) {
                if (self) self->Selected(index);
            });
        }
        // A missing card still gets an entry, 0, so that listeners_[k] belongs to
        // powerUpObjects[k] when OnDestroy walks both.
        listeners_.push_back(id);
    }
}

void UI_Powerups::Open(std::span<PowerUp* const> powerUps) {
    Subscribe();
    gameObject().SetActive(true);
    IsActive = true;
    currentPowerUps.assign(powerUps.begin(), powerUps.end());
    for (std::size_t k = 0; k < powerUpObjects.size(); ++k) {
        UI_Powerup* card = powerUpObjects[k].get();
        if (!card) continue;
        // With three cards and an offer of two, k = 2 falls outside the offer and its card is
        // hidden without an error.
        const bool shown = k < currentPowerUps.size();
        PowerUp* offered = shown ? currentPowerUps[k] : nullptr;
        if (shown && !offered)
            engine::Debug::LogError("Entry " + std::to_string(k) + " of the offer is empty", this);
        card->gameObject().SetActive(offered != nullptr);
        if (offered) card->Set(*offered, static_cast<int>(k));
    }
}

void UI_Powerups::Selected(int index) {
    if (!IsActive) return;
    // A rejected index returns with the screen still open, so another card can be pressed.
    if (index < 0 || static_cast<std::size_t>(index) >= currentPowerUps.size() ||
        !currentPowerUps[static_cast<std::size_t>(index)]) {
        engine::Debug::LogError("No power-up was offered on card " + std::to_string(index), this);
        return;
    }
    // IsActive drops only after Enable returns, so whoever waits on it finds the power-up already
    // switched on.
    currentPowerUps[static_cast<std::size_t>(index)]->Enable();
    IsActive = false;
    gameObject().SetActive(false);
    if (Quillmere::GameController* gc = Quillmere::BaseGameController::gameController) {
        gc->interactionBlocker.Block(Quillmere::InteractionBlockReason::GenericButtonPress,
                                     kChoiceBlockSeconds);
    }
}
