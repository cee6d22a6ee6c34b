/*
 * Builds a hidden overlay with a dimmed backdrop, a heading and a column of cards. Each card is
 * made whole by a helper that wires its button, icon and texts into a UI_Powerup, and the screen
 * component keeps the cards in a list from top to bottom. Titles and descriptions start empty and
 * icons plain white.
 */
#include "content/game/PowerupScreen.h"

#include <string>

#include "content/ui/UiBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/UI_Powerup.h"
#include "src/ui/UI_Powerups.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kDim{0.02f, 0.02f, 0.04f, 0.7f};
constexpr Color kCard{0.12f, 0.13f, 0.18f, 0.96f};
constexpr Color kCaption{0.75f, 0.78f, 0.85f, 1};
constexpr int kCards = 2;
// Cards stacked in the middle of the portrait screen, each wide enough for a line of text.
const Vector2 kCardSize{600, 250};
constexpr float kCardGap = 40;

// Spreads the cards evenly about a point 60 below the screen's middle. With a step of 250 + 40 =
// 290, card 0 sits at 145 - 60 = 85 and card 1 at -145 - 60 = -205, which leaves the 40 gap
// between them. The 0.5 centres exactly two cards, so another kCards needs a new offset.
UI_Powerup& BuildCard(engine::Transform& parent, int k) {
    const float y = (0.5f - static_cast<float>(k)) * (kCardSize.y + kCardGap);
    auto& rect = CreateRect("Card " + std::to_string(k + 1), parent, {0.5f, 0.5f}, {0.5f, 0.5f},
                            {0, y - 60}, kCardSize);
    engine::Image& face = AddImage(rect, kCard, true);
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    auto& card = rect.gameObject().AddComponent<UI_Powerup>();
    card.button = button;
    card.icon = AddImage(CreateRect("Icon", rect, {0, 0.5f}, {0, 0.5f}, {100, 0}, {130, 130}),
                         Color::white);
    // The anchors stretch with the card, so the negative size is a margin: 600 - 250 leaves 350
    // units of width for text beside the icon.
    card.title = AddText(CreateRect("Title", rect, {0, 0.5f}, {1, 1}, {110, -10}, {-250, -20}), "",
                         46, engine::TextAnchor::LowerLeft);
    card.description =
        AddText(CreateRect("Description", rect, {0, 0}, {1, 0.5f}, {110, 10}, {-250, -30}), "", 28,
                engine::TextAnchor::UpperLeft, kCaption);
    return card;
}

}  // namespace

UI_Powerups& BuildPowerupScreen() {
    engine::GameObject& canvas = CreateOverlayCanvas("PowerUps", 15);
    engine::Transform& root = canvas.transform();
    // Takes every press while open: the fight waits behind it.
    AddImage(CreateRect("Dim", root, {0, 0}, {1, 1}), kDim, true);
    AddText(CreateRect("Heading", root, {0, 0.5f}, {1, 0.5f}, {0, 330}, {0, 90}),
            "CHOOSE A POWER-UP", 54, engine::TextAnchor::MiddleCenter);
    auto& screen = canvas.AddComponent<UI_Powerups>();
    for (int k = 0; k < kCards; ++k)
        screen.powerUpObjects.emplace_back(&BuildCard(root, k));
    // Hidden only once everything is attached; whoever opens the screen must activate this canvas.
    canvas.SetActive(false);
    return screen;
}

}  // namespace content
