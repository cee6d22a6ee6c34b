/*
 * Prepares the shop once, then opens and closes it. StartUp hands the warrior's upgrades to the
 * cards by position and subscribes to the gold; Start and Open both call it, and started_ lets
 * only the first call do the work. Close ends the visit by saving, unpausing and reloading the
 * active scene.
 */
#include "src/ui/UI_Upgrades.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "src/game/GameController.h"
#include "src/player/PlayerController.h"
#include "src/ui/UI_Upgrade.h"
#include "src/ui/kit/SetTextCore.h"
#include "src/util/NumberFormatter.h"

void UI_Upgrades::Start() {
    StartUp();
}

void UI_Upgrades::OnDestroy() {
    // The close listener is added only in StartUp, so there is nothing to remove if that never
    // ran.
    if (started_ && closeButton) closeButton->onClick.RemoveListener(this, &UI_Upgrades::Close);
    if (warrior_) warrior_->onGoldChanged.RemoveListener(goldListener_);
}

void UI_Upgrades::StartUp() {
    if (started_) return;
    started_ = true;
    warrior_ = PlayerController::i;
    if (warrior_) {
        const auto upgrades = warrior_->Upgradable();
        currentPowerUps.assign(upgrades.begin(), upgrades.end());
    } else {
        engine::Debug::LogError("The upgrade shop has no warrior whose upgrades it could sell",
                                this);
    }
    for (std::size_t k = 0; k < powerUpObjects.size(); ++k) {
        UI_Upgrade* card = powerUpObjects[k].get();
        if (!card) continue;
        // Without a warrior the list is empty, so every card is hidden, yet the shop can still be
        // opened and closed.
        if (k < currentPowerUps.size()) {
            card->Set(*currentPowerUps[k]);
        } else {
            card->gameObject().SetActive(false);
        }
    }
    if (closeButton) closeButton->onClick.AddListener(this, &UI_Upgrades::Close);
    if (warrior_) {
        goldListener_ =
            warrior_->onGoldChanged.AddListener([self = engine::Ref<UI_Upgrades>(this)](int gold) {
                if (self) self->ShowGold(gold);
            });
    }
}

void UI_Upgrades::ShowGold(int amount) {
    if (!costText) return;
    goldText_.clear();
    Quillmere::AppendNumber(goldText_, amount, "0");
    costText->SetText(goldText_);
}

void UI_Upgrades::Open() {
    StartUp();
    gameObject().SetActive(true);
    // The gold event reports changes only, so the label needs the present amount at each opening.
    ShowGold(warrior_ ? warrior_->Gold() : 0);
    IsActive = true;
}

void UI_Upgrades::Close() {
    if (!IsActive) return;
    // Dropped before anything else, so a second press cannot save and load the scene again. The
    // save precedes the load so that the next run can start from the new levels and gold.
    IsActive = false;
    gameObject().SetActive(false);
    if (warrior_) {
        warrior_->SaveData();
    } else {
        engine::Debug::LogError("The upgrade shop closed with no warrior to save", this);
    }
    if (Quillmere::GameController* gc = Quillmere::BaseGameController::gameController)
        gc->UnpauseGame();
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}
