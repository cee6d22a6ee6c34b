/*
 * Heals at once when taken: with a maximum of 100 and a share of 0.2, 50 becomes 70 and 90 stops
 * at 100.
 */
#include "src/player/HealPowerUp.h"

#include <algorithm>

#include "engine/feedback/FeedbackPlayer.h"
#include "src/player/PlayerController.h"

void HealPowerUp::Enable() {
    enabled = true;
    if (PlayerController* player = PlayerController::i) {
        const float max = player->MaxHealth();
        player->SetHealth(std::min(player->Health() + max * percentage, max));
    }
    if (feedbacks) feedbacks->PlayFeedbacks();
}
