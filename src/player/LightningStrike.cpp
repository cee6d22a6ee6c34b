/*
 * Switches the lightning objects on and off together with the enabled flag, which also gates the
 * effect on struck enemies. The warrior's attack code asks for that effect after each hit.
 */
#include "src/player/LightningStrike.h"

#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/particles/ParticleSystem.h"
#include "src/enemies/BaseEnemy.h"

void LightningStrike::Enable() {
    enabled = true;
    if (activateFeedbacks) activateFeedbacks->PlayFeedbacks();
    ShowLightning(true);
}

void LightningStrike::Disable() {
    enabled = false;
    ShowLightning(false);
}

void LightningStrike::TryPlayEnemyHitLightning(BaseEnemy& enemy) const {
    if (enabled && enemy.lightningHit) enemy.lightningHit->PlayFeedbacks();
}

// Whole game objects are switched, not just the emission, and either effect may be left unset.
void LightningStrike::ShowLightning(bool show) const {
    if (playerLightning) playerLightning->gameObject().SetActive(show);
    if (playerWeaponLightning) playerWeaponLightning->gameObject().SetActive(show);
}
