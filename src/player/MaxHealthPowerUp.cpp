/*
 * Raises the level and heals by the gain: going from a maximum of 100 to 110 turns 40 health into
 * 50.
 */
#include "src/player/MaxHealthPowerUp.h"

#include "engine/feedback/FeedbackPlayer.h"
#include "src/player/PlayerController.h"

void MaxHealthPowerUp::Enable() {
    PlayerController* player = PlayerController::i;
    // Must be read before the level rises, since MaxHealth depends on it.
    const float before = player ? player->MaxHealth() : 0.0f;
    ++level;
    enabled = true;
    if (player) player->SetHealth(player->Health() + (player->MaxHealth() - before));
    if (heal) heal->PlayFeedbacks();
}
