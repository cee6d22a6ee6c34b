/*
 * Switches the warrior between its weapon and the axe, keeping model visibility, hit box size and
 * range ring in step; unset references are skipped.
 */
#include "src/player/WarriorAxe.h"

#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackPlayer.h"

void WarriorAxe::Enable() {
    enabled = true;
    if (activateFeedbacks) activateFeedbacks->PlayFeedbacks();
    if (playerWeapon) playerWeapon->SetActive(false);
    if (warriorAxe) warriorAxe->SetActive(true);
    for (const auto& hitbox : hitboxes) {
        // Set from one rather than multiplied onto the current scale, so a repeated Enable leaves
        // the same size.
        if (hitbox) hitbox->transform().SetLocalScale(engine::Vector3::one * hitboxScale);
    }
    if (!attackRangeIndicator) return;
    if (!first) {
        originalScale = attackRangeIndicator->localScale();
        first = true;
    }
    // A recorded scale of 3 with hitboxScale 2 gives 6 on each call.
    attackRangeIndicator->SetLocalScale(originalScale * hitboxScale);
}

void WarriorAxe::Disable() {
    enabled = false;
    if (playerWeapon) playerWeapon->SetActive(true);
    if (warriorAxe) warriorAxe->SetActive(false);
    for (const auto& hitbox : hitboxes) {
        if (hitbox) hitbox->transform().SetLocalScale(engine::Vector3::one);
    }
    if (attackRangeIndicator) attackRangeIndicator->SetLocalScale(originalScale);
}
