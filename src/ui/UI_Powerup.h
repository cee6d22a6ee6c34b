#pragma once
// One card of the power-up screen: the power-up's picture in its colour, its name and what it
// does. A press of the card's button raises onSelected with the card's place in the offer.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "src/game/Events.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace Quillmere {
class SetTextCore;
}

class PowerUp;

class UI_Powerup : public engine::Behaviour {
public:
    engine::Ref<Quillmere::SetTextCore> title;
    engine::Ref<Quillmere::SetTextCore> description;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> icon;
    // Raised with the card's index.
    Quillmere::IntEvent onSelected;

    // Shows `powerUp` as entry `index` of the offer.
    void Set(const PowerUp& powerUp, int index);
    void OnClick();
    int Index() const { return index; }

    void Start() override;
    void OnDestroy() override;

private:
    // Once: Set may come before the card's first frame (the screen fills its cards as it opens).
    void Subscribe();

    int index = 0;
    bool subscribed_ = false;
};
