#include "src/ui/UI_Powerup.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/player/PowerUp.h"

void UI_Powerup::Start() {
    if (subscribed_ || !button) return;
    button->onClick.AddListener(this, &UI_Powerup::OnClick);
    subscribed_ = true;
}

void UI_Powerup::Set(const PowerUp& powerUp, int cardIndex) {
    index = cardIndex;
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
