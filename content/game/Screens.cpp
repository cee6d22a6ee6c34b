// In this file: the colours and sizes the screens share, the pieces they are made of (a panel
// column, cards' pictures, the click and the purchase feedback), then the power-up screen, the
// end screen and the shop. Sizes are in the canvas's units of the 720 x 1280 portrait layout.

#include "content/game/Screens.h"

#include <string>

#include "content/game/FightKit.h"
#include "content/ui/Icons.h"
#include "content/ui/UiBuilders.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/ScalePunchFeedback.h"
#include "engine/feedback/SoundFeedback.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/UIController.h"
#include "src/ui/UI_EndScreen.h"
#include "src/ui/UI_Powerup.h"
#include "src/ui/UI_Powerups.h"
#include "src/ui/UI_Upgrade.h"
#include "src/ui/UI_Upgrades.h"
#include "src/ui/kit/AspectRatioTrigger.h"
#include "src/ui/kit/Fillbar.h"
#include "src/ui/kit/SetTextUI.h"
#include "src/ui/kit/SmartButton.h"

namespace content {
namespace {

using engine::Color;
using engine::TextAnchor;
using engine::Vector2;
using engine::Vector3;
using Quillmere::AspectRatioTrigger;
using Quillmere::ScreenInfo;

namespace colors {
constexpr Color kDim{0.02f, 0.03f, 0.06f, 0.8f};
// The shop covers the arena whole: nothing of the fallen run shows through.
constexpr Color kShopGround{0.045f, 0.05f, 0.085f, 1};
constexpr Color kPanel{0.1f, 0.11f, 0.17f, 0.97f};
constexpr Color kCard{0.14f, 0.16f, 0.24f, 1};
constexpr Color kCardPressed{0.25f, 0.28f, 0.4f, 1};
constexpr Color kMedallion{0.06f, 0.07f, 0.11f, 1};
constexpr Color kMedallionRing{1, 1, 1, 0.14f};
constexpr Color kTitle{0.98f, 0.97f, 0.95f, 1};
constexpr Color kBody{0.76f, 0.79f, 0.86f, 1};
constexpr Color kCaption{0.56f, 0.6f, 0.7f, 1};
constexpr Color kFaded{0.62f, 0.64f, 0.7f, 1};
// The warrior's warm colour marks what moves the game on.
constexpr Color kAction{0.9f, 0.36f, 0.2f, 1};
constexpr Color kActionPressed{1.0f, 0.55f, 0.32f, 1};
constexpr Color kTrack{0.06f, 0.07f, 0.11f, 1};
}  // namespace colors

// Above the HUD, in the order they can end up on top of each other: a death while an offer is
// still open shows the end screen over it, and the shop covers both.
constexpr int kPowerupsOrder = 20;
constexpr int kEndOrder = 25;
constexpr int kShopOrder = 30;

// The portrait layout's width; the column of every screen is this wide.
constexpr float kColumnWidth = 720;
// On phones taller than 9:16 the column stops this far short of the top and bottom edges.
constexpr float kTallPhoneMargin = 48;
constexpr float kPunch = 0.06f;

const fight::Sounds& Sounds() {
    return fight::Sounds::Get();
}

// A full-screen shade that also takes the taps that miss the screen's controls, so that nothing
// behind a screen can be pressed.
void Shade(engine::Transform& root, Color color) {
    AddImage(CreateRect("Shade", root, {0, 0}, {1, 1}), color, true);
}

// The screen's column: the layout's width, the canvas's height, kept clear of the edges on tall
// phones.
engine::RectTransform& Column(engine::Transform& root) {
    engine::RectTransform& column =
        CreateRect("Column", root, {0.5f, 0}, {0.5f, 1}, {}, {kColumnWidth, 0});
    auto& trigger = column.gameObject().AddComponent<AspectRatioTrigger>();
    trigger.target = column;
    for (const auto tall :
         {ScreenInfo::AspectRatioType::Port_9x18_5, ScreenInfo::AspectRatioType::Port_9x19,
          ScreenInfo::AspectRatioType::Port_9x19_5}) {
        AspectRatioTrigger::Tweak inset;
        inset.type = AspectRatioTrigger::AspectRatioFixType::SizeDelta;
        inset.deltaSize = {kColumnWidth, -2 * kTallPhoneMargin};
        trigger.adjustments.push_back({tall, {}});
        trigger.adjustments.back().tweaks.push_back(std::move(inset));
    }
    return column;
}

engine::Text& Bold(engine::RectTransform& rect, const std::string& text, int size, TextAnchor align,
                   Color color) {
    return AddText(rect, "<b>" + text + "</b>", size, align, color);
}

// A text setter whose text shows in bold.
Quillmere::SetTextUI& BoldSetter(engine::RectTransform& rect, int size, TextAnchor align,
                                 Color color) {
    Quillmere::SetTextUI& setter = AddSetText(rect, "", size, align, color);
    setter.stringFormat = "<b>{0}</b>";
    return setter;
}

// A dark disc with a faint ring and, inset, the picture a card shows.
engine::Image& Medallion(engine::RectTransform& rect, float inset) {
    engine::Image& disc = AddImage(rect, colors::kMedallion);
    disc.SetSprite(icons::Disc());
    AddImage(CreateRect("Ring", rect, {0, 0}, {1, 1}), colors::kMedallionRing)
        .SetSprite(icons::Ring());
    engine::Image& icon =
        AddImage(CreateRect("Icon", rect, {0, 0}, {1, 1}, {}, {-inset, -inset}), Color::white);
    icon.SetPreserveAspect(true);
    return icon;
}

engine::Image& RoundedPanel(engine::RectTransform& rect, Color color, bool raycastTarget = false) {
    engine::Image& image = AddImage(rect, color, raycastTarget);
    image.SetSprite(icons::Panel());
    image.SetType(engine::Image::Type::Sliced);
    return image;
}

// Every press of a screen's buttons clicks. The click lives on the HUD, which stays shown, so a
// press that closes its screen is still heard.
void Clicks(engine::Button& button, const engine::Ref<engine::FeedbackPlayer>& click) {
    button.onClick.AddListener([click] {
        if (click) click->PlayFeedbacks();
    });
}

engine::FeedbackPlayer& ClickFeedback(engine::Transform& hud) {
    engine::GameObject& go = engine::GameObject::Create("Click", &hud);
    go.SetLayer(hud.gameObject().layer());
    auto& player = go.AddComponent<engine::FeedbackPlayer>();
    auto& sound = player.AddFeedback<engine::SoundFeedback>();
    sound.clip = Sounds().click;
    sound.volume = 0.6f;
    sound.source = go.AddComponent<engine::AudioSource>();
    return player;
}

// A big button with a bold caption, its centre `fromBottom` above the bottom of `parent`.
Quillmere::SmartButton& ActionButton(engine::Transform& parent, const char* name,
                                     const char* caption, float fromBottom, Vector2 size,
                                     const engine::Ref<engine::FeedbackPlayer>& click) {
    engine::RectTransform& rect =
        CreateRect(name, parent, {0.5f, 0}, {0.5f, 0}, {0, fromBottom}, size);
    Quillmere::SmartButton& button =
        AddSmartButton(rect, {colors::kAction, colors::kActionPressed});
    Bold(CreateRect("Caption", rect, {0, 0}, {1, 1}), caption, 46, TextAnchor::MiddleCenter,
         Color::white);
    Clicks(button, click);
    return button;
}

// --- The power-up screen ---

constexpr Vector2 kPowerupCardSize{640, 250};
constexpr float kPowerupCardGap = 36;
constexpr int kPowerupCards = 2;

UI_Powerup& PowerupCard(engine::Transform& column, int k,
                        const engine::Ref<engine::FeedbackPlayer>& click) {
    // Centred on the column's middle, a little above it, one under the other.
    const float y = 110 - k * (kPowerupCardSize.y + kPowerupCardGap);
    engine::RectTransform& rect = CreateRect("Card " + std::to_string(k + 1), column, {0.5f, 0.5f},
                                             {0.5f, 0.5f}, {0, y}, kPowerupCardSize);
    Quillmere::SmartButton& button = AddSmartButton(rect, {colors::kCard, colors::kCardPressed});
    Clicks(button, click);
    auto& card = rect.gameObject().AddComponent<UI_Powerup>();
    card.button = button;
    card.icon =
        Medallion(CreateRect("Medallion", rect, {0, 0.5f}, {0, 0.5f}, {118, 0}, {176, 176}), 52);
    card.title =
        BoldSetter(CreateRectOffsets("Title", rect, {0, 0.5f}, {1, 1}, {236, 6}, {-28, -36}), 40,
                   TextAnchor::LowerLeft, colors::kTitle);
    card.description =
        AddSetText(CreateRectOffsets("Description", rect, {0, 0}, {1, 0.5f}, {236, 28}, {-28, -10}),
                   "", 28, TextAnchor::UpperLeft, colors::kBody);
    return card;
}

UI_Powerups& BuildPowerupScreen(const engine::Ref<engine::FeedbackPlayer>& click) {
    engine::GameObject& canvas = CreateScreenCanvas("PowerupScreen", kPowerupsOrder);
    engine::Transform& root = canvas.transform();
    Shade(root, colors::kDim);
    engine::RectTransform& column = Column(root);
    Bold(CreateRect("Title", column, {0, 0.5f}, {1, 0.5f}, {0, 400}, {0, 70}), "CHOOSE A POWER-UP",
         48, TextAnchor::MiddleCenter, fight::palette::kGold);
    AddText(CreateRect("Subtitle", column, {0, 0.5f}, {1, 0.5f}, {0, 338}, {0, 44}),
            "It lasts for the rest of this run", 28, TextAnchor::MiddleCenter, colors::kBody);
    auto& screen = canvas.AddComponent<UI_Powerups>();
    for (int k = 0; k < kPowerupCards; ++k)
        screen.powerUpObjects.emplace_back(&PowerupCard(column, k, click));
    AddText(CreateRect("Hint", column, {0, 0.5f}, {1, 0.5f}, {0, -470}, {0, 40}),
            "Tap a card to take it", 26, TextAnchor::MiddleCenter, colors::kCaption);
    canvas.SetActive(false);
    return screen;
}

// --- The end screen ---

// A title over a line of text, in the upper part of the end screen's panel.
engine::GameObject& Verdict(engine::Transform& panel, const char* name, const char* title,
                            Color titleColor, const char* line) {
    engine::RectTransform& group = CreateRectOffsets(name, panel, {0, 0.42f}, {1, 1}, {}, {});
    Bold(CreateRect("Title", group, {0, 1}, {1, 1}, {0, -100}, {0, 120}), title, 88,
         TextAnchor::MiddleCenter, titleColor);
    AddText(CreateRect("Line", group, {0, 1}, {1, 1}, {0, -215}, {-60, 90}), line, 30,
            TextAnchor::MiddleCenter, colors::kBody);
    return group.gameObject();
}

UI_EndScreen& BuildEndScreen(const engine::Ref<engine::FeedbackPlayer>& click) {
    engine::GameObject& canvas = CreateScreenCanvas("EndScreen", kEndOrder);
    engine::Transform& root = canvas.transform();
    Shade(root, colors::kDim);
    engine::RectTransform& panel =
        CreateRect("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {620, 540});
    RoundedPanel(panel, colors::kPanel);
    auto& screen = canvas.AddComponent<UI_EndScreen>();
    screen.winText =
        Verdict(panel, "Victory", "VICTORY", fight::palette::kGold, "On to the next arena.");
    screen.loseText = Verdict(panel, "Fallen", "YOU FELL", colors::kTitle,
                              "Spend your gold on upgrades,\nthen fight again.");
    screen.continueButton = ActionButton(panel, "Continue", "CONTINUE", 110, {440, 120}, click);
    screen.restartButton = ActionButton(panel, "Retry", "RETRY", 110, {440, 120}, click);
    canvas.SetActive(false);
    return screen;
}

// --- The upgrade shop ---

constexpr int kUpgradeCards = 4;
// The cards share the column's height between the header and the button to the next run.
constexpr float kCardsTop = 300;
constexpr float kCardsBottom = 200;
constexpr float kCardGap = 14;

// What a purchase looks and sounds like: the card swells a little and a chime rises.
engine::FeedbackPlayer& PurchaseFeedback(engine::RectTransform& card) {
    engine::GameObject& go = engine::GameObject::Create("Purchase", &card);
    go.SetLayer(card.gameObject().layer());
    auto& player = go.AddComponent<engine::FeedbackPlayer>();
    auto& punch = player.AddFeedback<engine::ScalePunchFeedback>();
    punch.target = card;
    punch.punch = Vector3(kPunch, kPunch, 0);
    punch.duration = 0.25f;
    auto& chime = player.AddFeedback<engine::SoundFeedback>();
    chime.clip = Sounds().purchase;
    chime.volume = 0.6f;
    chime.source = go.AddComponent<engine::AudioSource>();
    return player;
}

// The buy button: "BUY" over the price with a coin. The price (the card's costText) is a group of
// the coin and the number, so that hiding it at the maximum level hides both; the texts fade with
// the button when it cannot be pressed.
void BuyButton(engine::RectTransform& card, UI_Upgrade& upgrade,
               const engine::Ref<engine::FeedbackPlayer>& click) {
    engine::RectTransform& rect =
        CreateRect("Buy", card, {1, 0.5f}, {1, 0.5f}, {-104, 0}, {172, 124});
    Quillmere::SmartButton& button =
        AddSmartButton(rect, {colors::kAction, colors::kActionPressed});
    Clicks(button, click);
    engine::Text& caption = Bold(CreateRect("Caption", rect, {0, 0.58f}, {1, 1}, {0, -4}), "BUY",
                                 24, TextAnchor::MiddleCenter, Color::white);
    engine::RectTransform& price = CreateRect("Price", rect, {0, 0}, {1, 0.62f});
    AddImage(CreateRect("Coin", price, {0, 0.5f}, {0, 0.5f}, {34, 4}, {36, 36}),
             fight::palette::kGold)
        .SetSprite(icons::Coin());
    engine::Text& cost = Bold(CreateRectOffsets("Cost", price, {0, 0}, {1, 1}, {56, 0}, {-8, 0}),
                              "", 36, TextAnchor::MiddleLeft, Color::white);
    auto& setter = price.gameObject().AddComponent<Quillmere::SetTextUI>();
    setter.textUI = cost;
    upgrade.costText = setter;
    upgrade.button = button;

    button.core.useEvents = true;
    const engine::Ref<engine::Text> captionRef(caption), costRef(cost);
    const auto tint = [captionRef, costRef](Color c) {
        return [captionRef, costRef, c] {
            if (captionRef) captionRef->SetColor(c);
            if (costRef) costRef->SetColor(c);
        };
    };
    button.core.onDisabled.AddListener(tint(colors::kFaded));
    for (engine::Event<>* pressable :
         {&button.core.onNormal, &button.core.onHighlighted, &button.core.onPressed})
        pressable->AddListener(tint(Color::white));
}

// A thin bar of the upgrade's level out of its maximum, eased on when a level is bought.
Quillmere::Fillbar& LevelBar(engine::RectTransform& rect) {
    engine::Image& track = RoundedPanel(rect, colors::kTrack);
    engine::Image& fill =
        AddImage(CreateRect("Fill", rect, {0, 0}, {1, 1}, {}, {-4, -4}), fight::palette::kGold);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillOrigin(static_cast<int>(engine::Image::OriginHorizontal::Left));
    fill.SetFillAmount(0);
    auto& bar = rect.gameObject().AddComponent<Quillmere::Fillbar>();
    bar.bg = track;
    bar.fill = fill;
    bar.animate = true;
    bar.animSpeed = 1.5f;
    return bar;
}

UI_Upgrade& UpgradeCard(engine::Transform& list, int k,
                        const engine::Ref<engine::FeedbackPlayer>& click) {
    // Card k takes the k-th quarter of the list from the top.
    const float top = 1.0f - static_cast<float>(k) / kUpgradeCards;
    const float bottom = 1.0f - static_cast<float>(k + 1) / kUpgradeCards;
    engine::RectTransform& rect =
        CreateRectOffsets("Card " + std::to_string(k + 1), list, {0, bottom}, {1, top},
                          {0, kCardGap / 2}, {0, -kCardGap / 2});
    RoundedPanel(rect, colors::kCard);
    auto& card = rect.gameObject().AddComponent<UI_Upgrade>();
    card.icon =
        Medallion(CreateRect("Medallion", rect, {0, 0.5f}, {0, 0.5f}, {86, 0}, {128, 128}), 36);
    card.title =
        BoldSetter(CreateRectOffsets("Title", rect, {0, 0.5f}, {1, 0.5f}, {166, 26}, {-196, 72}),
                   34, TextAnchor::LowerLeft, colors::kTitle);
    card.description = AddSetText(
        CreateRectOffsets("Description", rect, {0, 0.5f}, {1, 0.5f}, {166, -40}, {-196, 24}), "",
        24, TextAnchor::UpperLeft, colors::kBody);
    // The level: a bar and its number, under the description.
    card.levelBar = LevelBar(
        CreateRectOffsets("LevelBar", rect, {0, 0.5f}, {1, 0.5f}, {166, -62}, {-316, -50}));
    AddText(CreateRectOffsets("LevelCaption", rect, {1, 0.5f}, {1, 0.5f}, {-306, -70}, {-270, -42}),
            "LV", 20, TextAnchor::MiddleLeft, colors::kCaption);
    card.levelText =
        BoldSetter(CreateRectOffsets("Level", rect, {1, 0.5f}, {1, 0.5f}, {-270, -72}, {-196, -40}),
                   26, TextAnchor::MiddleLeft, fight::palette::kGold);
    BuyButton(rect, card, click);
    card.purchaseFeedbacks = PurchaseFeedback(rect);
    return card;
}

UI_Upgrades& BuildUpgradeShop(const engine::Ref<engine::FeedbackPlayer>& click) {
    engine::GameObject& canvas = CreateScreenCanvas("UpgradeShop", kShopOrder);
    engine::Transform& root = canvas.transform();
    Shade(root, colors::kShopGround);
    engine::RectTransform& column = Column(root);
    Bold(CreateRect("Title", column, {0, 1}, {1, 1}, {0, -70}, {0, 80}), "UPGRADES", 60,
         TextAnchor::MiddleCenter, colors::kTitle);
    AddText(CreateRect("Subtitle", column, {0, 1}, {1, 1}, {0, -128}, {0, 40}),
            "Bought with gold, kept for every run", 26, TextAnchor::MiddleCenter, colors::kCaption);

    auto& shop = canvas.AddComponent<UI_Upgrades>();
    engine::RectTransform& gold =
        CreateRect("Gold", column, {0.5f, 1}, {0.5f, 1}, {0, -218}, {300, 86});
    RoundedPanel(gold, colors::kPanel);
    AddImage(CreateRect("Coin", gold, {0, 0.5f}, {0, 0.5f}, {52, 0}, {54, 54}),
             fight::palette::kGold)
        .SetSprite(icons::Coin());
    shop.costText = BoldSetter(CreateRectOffsets("Amount", gold, {0, 0}, {1, 1}, {96, 0}, {-20, 0}),
                               46, TextAnchor::MiddleLeft, fight::palette::kGold);

    engine::RectTransform& list =
        CreateRectOffsets("Cards", column, {0, 0}, {1, 1}, {30, kCardsBottom}, {-30, -kCardsTop});
    for (int k = 0; k < kUpgradeCards; ++k)
        shop.powerUpObjects.emplace_back(&UpgradeCard(list, k, click));
    shop.closeButton = ActionButton(column, "NextRun", "NEXT RUN", 108, {460, 116}, click);
    canvas.SetActive(false);
    return shop;
}

}  // namespace

void BuildScreens(Quillmere::UIController& ui) {
    const engine::Ref<engine::FeedbackPlayer> click(ClickFeedback(ui.transform()));
    ui.powerups = BuildPowerupScreen(click);
    ui.endScreen = BuildEndScreen(click);
    ui.upgrades = BuildUpgradeShop(click);
}

}  // namespace content
