#pragma once
// One card of the upgrade shop: an upgrade's picture, name and description, its level and the
// price of the next one, and a buy button that can be pressed exactly when the next level exists
// and the warrior has the gold for it. Every change of the warrior's gold refreshes the card, so
// a purchase on one card updates the buttons of all of them.
//
// A maxed upgrade shows "MAX" for its level and no price. Besides what it must show, a card may
// have a bar of its level (eased up on a purchase) and feedback played on each purchase.

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class FeedbackPlayer;
class Image;
}  // namespace engine

namespace Quillmere {
class Fillbar;
class SetTextCore;
}  // namespace Quillmere

class Levelable;
class PlayerController;

class UI_Upgrade : public engine::Behaviour {
public:
    engine::Ref<Quillmere::SetTextCore> title;
    engine::Ref<Quillmere::SetTextCore> description;
    engine::Ref<Quillmere::SetTextCore> costText;
    engine::Ref<Quillmere::SetTextCore> levelText;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> icon;
    // Optional: the level out of the maximum.
    engine::Ref<Quillmere::Fillbar> levelBar;
    // Optional: played when a level is bought.
    engine::Ref<engine::FeedbackPlayer> purchaseFeedbacks;

    // Shows `upgrade`, which the card keeps (the warrior's record, alive as long as the shop).
    void Set(Levelable& upgrade);
    // Button, price and level as the upgrade and the warrior's gold stand now.
    void UpdateButton();
    // Buys the next level if there is one and the gold is there; otherwise nothing happens.
    void OnClick();

    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe();

    Levelable* powerup = nullptr;
    engine::Ref<PlayerController> warrior_;
    std::uint64_t goldListener_ = 0;
    bool subscribed_ = false;
    std::string number_;
};
