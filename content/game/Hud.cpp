/*
 * Builds the HUD's top row and ties it to the warrior. BuildHud creates the canvas, the health bar
 * with its trail, and the wave and gold counters, and stores what the controller drives as
 * pointers in it. ConnectHud runs afterwards: it finds the trail and the gold counter by component
 * type under the controller and subscribes them to the warrior's events. It adds listeners at
 * every call, so it should run once for each warrior and HUD.
 */
#include "content/game/Hud.h"

#include "content/ui/UiBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/ScalePunchFeedback.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/UIController.h"
#include "src/player/PlayerController.h"
#include "src/ui/UI_Fillbar.h"
#include "src/ui/kit/AspectRatioTrigger.h"
#include "src/ui/kit/Counter.h"
#include "src/ui/kit/Fillbar.h"

namespace content {
namespace {

using Quillmere::AspectRatioTrigger;
using Quillmere::ScreenInfo;

constexpr engine::Color kPanel{0.05f, 0.06f, 0.09f, 0.75f};
constexpr engine::Color kHealth{0.86f, 0.2f, 0.18f, 1};
// What a hit took, shown for a moment behind the health that is left.
constexpr engine::Color kHealthLost{1.0f, 0.78f, 0.6f, 1};
constexpr engine::Color kCaption{0.75f, 0.78f, 0.85f, 1};
constexpr engine::Color kGold{1.0f, 0.8f, 0.25f, 1};
// Fill per second at which the trail catches up: a fifth of the bar in a quarter of a second.
constexpr float kTrailSpeed = 0.8f;
// How far the top row moves down on tall phones.
constexpr float kTallPhoneDrop = 40;

// A caption over a number, in a box anchored to one top corner.
engine::Text& Counter(engine::Transform& parent, const char* name, const char* caption,
                      engine::Vector2 corner, engine::Vector2 position, engine::TextAnchor align,
                      engine::Color numberColor) {
    // The corner serves as both anchors and as pivot, so the position is the gap between the box's
    // corner and the parent's. {44, -96} puts the wave box 44 in from the left and 96 down.
    auto& box = CreateRect(name, parent, corner, corner, position, {220, 110}, corner);
    AddText(CreateRect("Caption", box, {0, 0.6f}, {1, 1}), caption, 26, align, kCaption);
    return AddText(CreateRect("Value", box, {0, 0}, {1, 0.62f}), "0", 52, align, numberColor);
}

// The image is cropped from its right end as the fill falls, not squeezed. The origin is passed as
// an int because its meaning depends on the fill method.
engine::Image& HorizontalFill(engine::RectTransform& rect, engine::Color color) {
    engine::Image& fill = AddImage(rect, color);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillOrigin(static_cast<int>(engine::Image::OriginHorizontal::Left));
    return fill;
}

// The tweak moves the whole top rect, so the bar and both counters drop together and keep their
// spacing.
void KeepClearOfTheCutOut(engine::RectTransform& top) {
    auto& trigger = top.gameObject().AddComponent<AspectRatioTrigger>();
    trigger.target = top;
    for (const auto tall :
         {ScreenInfo::AspectRatioType::Port_9x18_5, ScreenInfo::AspectRatioType::Port_9x19,
          ScreenInfo::AspectRatioType::Port_9x19_5}) {
        // Made afresh for each ratio, since it is moved into that ratio's adjustment below.
        AspectRatioTrigger::Tweak drop;
        drop.type = AspectRatioTrigger::AspectRatioFixType::PositionAbsolute;
        drop.position = {0, -kTallPhoneDrop, 0};
        trigger.adjustments.push_back({tall, {}});
        trigger.adjustments.back().tweaks.push_back(std::move(drop));
    }
}

}  // namespace

Quillmere::UIController& BuildHud() {
    engine::GameObject& canvas = CreateOverlayCanvas("HUD", 0);
    auto& top = CreateRect("Top", canvas.transform(), {0, 0}, {1, 1});
    KeepClearOfTheCutOut(top);

    // Anchored from 6% to 94% of the width with no extra width, so it spans 88% of any screen: 880
    // of 1000 units.
    auto& bar = CreateRect("HealthBar", top, {0.06f, 1}, {0.94f, 1}, {0, -48}, {0, 30}, {0.5f, 1});
    AddImage(bar, kPanel);
    // Created before Fill, because later siblings draw on top; the other way round the trail would
    // cover the health that is left.
    engine::Image& lost =
        HorizontalFill(CreateRect("Trail", bar, {0, 0}, {1, 1}, {}, {-8, -8}), kHealthLost);
    auto& trail = lost.gameObject().AddComponent<Quillmere::Fillbar>();
    trail.fill = lost;
    trail.animate = true;
    trail.animSpeed = kTrailSpeed;
    // Full from the start, so that the first hit already leaves a trail.
    trail.SetFill(1.0f, false);
    engine::Image& fill =
        HorizontalFill(CreateRect("Fill", bar, {0, 0}, {1, 1}, {}, {-8, -8}), kHealth);
    // Sits on the bar but drives the Fill image, and so stays apart from the Fillbar that runs the
    // trail.
    auto& healthBar = bar.gameObject().AddComponent<UI_Fillbar>();
    healthBar.image = &fill;

    auto& ui = canvas.AddComponent<Quillmere::UIController>();
    ui.healthBar = &healthBar;
    ui.waveCounter = &Counter(top, "Wave", "WAVE", {0, 1}, {44, -96}, engine::TextAnchor::UpperLeft,
                              engine::Color::white);
    engine::Text& gold =
        Counter(top, "Gold", "GOLD", {1, 1}, {-44, -96}, engine::TextAnchor::UpperRight, kGold);
    ui.goldCounter = &gold;
    // ConnectHud takes the first component of this type it finds, so another one added under the
    // canvas could receive the gold instead.
    auto& counter = gold.gameObject().AddComponent<Quillmere::Counter>();
    auto& swell = gold.gameObject().AddComponent<engine::FeedbackPlayer>();
    auto& punch = swell.AddFeedback<engine::ScalePunchFeedback>();
    punch.target = gold.rectTransform();
    // No punch in depth, as the text is flat.
    punch.punch = engine::Vector3(0.25f, 0.25f, 0);
    punch.duration = 0.25f;
    // The listener holds a Ref and tests it, so a player destroyed before the counter is skipped.
    counter.onValueUp.AddListener([swell = engine::Ref<engine::FeedbackPlayer>(swell)](int) {
        if (swell) swell->PlayFeedbacks();
    });
    return ui;
}

// Only subscribes and pushes no current values, so connect before the warrior's health or gold
// changes. A part that isn't found is passed over silently.
void ConnectHud(Quillmere::UIController& ui, PlayerController& warrior) {
    if (auto* trail = ui.GetComponentInChildren<Quillmere::Fillbar>()) {
        warrior.onHealthChanged.AddListener(
            [trail = engine::Ref<Quillmere::Fillbar>(trail)](float health) {
                // Health has to arrive as a fraction, 1 being full. A drop from 1.0 to 0.6 takes
                // the trail half a second at 0.8 per second.
                if (trail) trail->SetFill(health, true);
            });
    }
    if (auto* gold = ui.GetComponentInChildren<Quillmere::Counter>()) {
        warrior.onGoldChanged.AddListener(
            [gold = engine::Ref<Quillmere::Counter>(gold)](int amount) {
                // The Ref is tested because the warrior's event may outlive the HUD.
                if (gold) gold->SetValue(amount);
            });
    }
}

}  // namespace content
