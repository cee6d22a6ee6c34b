/*
 * Copies a power-up's look into the card and turns the button's bare click into an event carrying
 * the index last given to Set.
 */
#include "src/ui/UI_Powerup.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/player/PowerUp.h"
#include "src/ui/kit/SetTextCore.h"

void UI_Powerup::Start() {
    Subscribe();
}

void UI_Powerup::OnDestroy() {
    if (subscribed_ && button) button->onClick.RemoveListener(this, &UI_Powerup::OnClick);
}

void UI_Powerup::Subscribe() {
    if (subscribed_) return;
    // The flag goes up even without a button, so button must be assigned before the first Set or
    // Start.
    subscribed_ = true;
    if (button) button->onClick.AddListener(this, &UI_Powerup::OnClick);
}

void UI_Powerup::Set(const PowerUp& powerUp, int at) {
    Subscribe();
    index = at;
    if (icon) {
        icon->SetSprite(powerUp.icon);
        icon->SetColor(powerUp.color);
    }
    if (title) title->SetText(powerUp.name);
    if (description) description->SetText(powerUp.description);
}

void UI_Powerup::OnClick() {
    onSelected.Invoke(index);
}
