#pragma once
// One card of the power-up screen: the power-up's icon, name and description, and a button that
// raises onSelected with the card's place in the offer.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "src/game/Events.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class PowerUp;

class UI_Powerup : public engine::Behaviour {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> icon;
    Quillmere::IntEvent onSelected;

    void Start() override;
    void Set(const PowerUp& powerUp, int index);
    void OnClick();
    int Index() const { return index; }

private:
    int index = 0;
    bool subscribed_ = false;
};
