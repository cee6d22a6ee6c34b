/*
 * Turns each reported health fraction into the image's alpha and leaves its other colour channels
 * alone; Start applies full health itself, before a first event comes.
 */
#include "src/ui/UI_RedScreenBorder.h"

#include "engine/ui/Image.h"
#include "src/player/PlayerController.h"

void UI_RedScreenBorder::Start() {
    if (PlayerController* player = PlayerController::i) {
        player_ = player;
        listener_ = player->onHealthChanged.AddListener(
            [self = engine::Ref<UI_RedScreenBorder>(this)](float h) {
                if (self) self->OnHealthChanged(h);
            });
    }
    OnHealthChanged(1);
}

void UI_RedScreenBorder::OnDestroy() {
    if (player_) player_->onHealthChanged.RemoveListener(listener_);
}

void UI_RedScreenBorder::OnHealthChanged(float health) {
    if (!image) return;
    // With the default ranges, health 0.2 gives t = 0.5 and alpha 0.5.
    const float t = healthPercentages.InverseLerp(health);
    engine::Color c = image->color();
    c.a = transparency.Lerp(t);
    image->SetColor(c);
}
