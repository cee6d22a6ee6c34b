/*
 * Shows one upgrade and sells its next level. Set binds the card to the record, and UpdateButton
 * redraws it from that record and the warrior's gold, whether Set, the gold event or a purchase
 * asks for it. The card keeps no copy of level or price, so each refresh reads them anew.
 */
#include "src/ui/UI_Upgrade.h"

#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/player/Levelable.h"
#include "src/player/PlayerController.h"
#include "src/ui/kit/Fillbar.h"
#include "src/ui/kit/SetTextCore.h"
#include "src/util/NumberFormatter.h"

namespace {

// What the level label shows once there is no next level.
constexpr const char* kMaxLevelText = "MAX";

// Negative values become 0; a plain cast would turn -1 into 4294967295 and spoil the bar's
// proportion.
std::uint32_t Unsigned(int value) {
    return value > 0 ? static_cast<std::uint32_t>(value) : 0u;
}

}  // namespace

void UI_Upgrade::Start() {
    Subscribe();
}

void UI_Upgrade::OnDestroy() {
    if (button) button->onClick.RemoveListener(this, &UI_Upgrade::OnClick);
    if (warrior_) warrior_->onGoldChanged.RemoveListener(goldListener_);
}

void UI_Upgrade::Subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    if (button) button->onClick.AddListener(this, &UI_Upgrade::OnClick);
    // Looked up only once, so the warrior must exist by the first Set or Start; without one the
    // button stays disabled.
    warrior_ = PlayerController::i;
    if (warrior_) {
        goldListener_ =
            warrior_->onGoldChanged.AddListener([self = engine::Ref<UI_Upgrade>(this)](int) {
                if (self) self->UpdateButton();
            });
    }
}

void UI_Upgrade::Set(Levelable& upgrade) {
    // Set can run before Start, and UpdateButton below needs warrior_ to judge the gold.
    Subscribe();
    if (icon) {
        icon->SetSprite(upgrade.icon);
        icon->SetColor(upgrade.color);
    }
    if (title) title->SetText(upgrade.name);
    if (description) description->SetText(upgrade.description);
    powerup = &upgrade;
    // The bar starts where the level stands; only purchases ease it on.
    if (levelBar) levelBar->SetFill(Unsigned(upgrade.level), Unsigned(upgrade.maxLevel), false);
    UpdateButton();
}

void UI_Upgrade::UpdateButton() {
    if (!powerup) return;
    const int cost = powerup->GetCost(powerup->level);
    const bool canUpgrade = powerup->CanUpgrade();
    const PlayerController* warrior = warrior_.get();
    if (button) button->SetInteractable(canUpgrade && warrior && warrior->HasEnoughGold(cost));
    if (costText) {
        // AppendNumber adds to the string, so the shared buffer is emptied before each use; 50
        // written after 3 would otherwise read 350.
        number_.clear();
        Quillmere::AppendNumber(number_, cost, "0");
        costText->SetText(number_);
        // At the maximum the price is written but its object is hidden.
        costText->gameObject().SetActive(canUpgrade);
    }
    if (levelText) {
        if (canUpgrade) {
            number_.clear();
            Quillmere::AppendNumber(number_, powerup->level, "0");
            levelText->SetText(number_);
        } else {
            levelText->SetText(kMaxLevelText);
        }
    }
    if (levelBar) levelBar->SetFill(Unsigned(powerup->level), Unsigned(powerup->maxLevel), true);
}

void UI_Upgrade::OnClick() {
    // OnClick is public, so the limit is tested here too and not left to the button's state.
    if (!powerup || powerup->level >= powerup->maxLevel) return;
    PlayerController* warrior = warrior_.get();
    // Taking the gold raises the warrior's gold event first, which refreshes every card and the
    // shop's gold label; this card then shows its new level.
    if (!warrior || !warrior->TryTakeGold(powerup->GetCost(powerup->level))) return;
    // The payment used the old level's price, so Enable must come after it. The refresh raised by
    // the gold event ran before this line, hence the second one below.
    powerup->Enable();
    UpdateButton();
    if (purchaseFeedbacks) purchaseFeedbacks->PlayFeedbacks();
}
