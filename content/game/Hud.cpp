#include "content/game/Hud.h"

#include "content/ui/UiBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/UIController.h"
#include "src/ui/UI_Fillbar.h"

namespace content {
namespace {

constexpr engine::Color kPanel{0.05f, 0.06f, 0.09f, 0.75f};
constexpr engine::Color kHealth{0.86f, 0.2f, 0.18f, 1};
constexpr engine::Color kCaption{0.75f, 0.78f, 0.85f, 1};
constexpr engine::Color kGold{1.0f, 0.8f, 0.25f, 1};

// A caption over a number, in a box anchored to one top corner.
engine::Text& Counter(engine::Transform& parent, const char* name, const char* caption,
                      engine::Vector2 corner, engine::Vector2 position, engine::TextAnchor align,
                      engine::Color numberColor) {
    auto& box = CreateRect(name, parent, corner, corner, position, {220, 110}, corner);
    AddText(CreateRect("Caption", box, {0, 0.6f}, {1, 1}), caption, 26, align, kCaption);
    return AddText(CreateRect("Value", box, {0, 0}, {1, 0.62f}), "0", 52, align, numberColor);
}

}  // namespace

Quillmere::UIController& BuildHud() {
    engine::GameObject& canvas = CreateOverlayCanvas("HUD", 0);
    auto& root = canvas.transform();

    auto& bar = CreateRect("HealthBar", root, {0.06f, 1}, {0.94f, 1}, {0, -48}, {0, 30}, {0.5f, 1});
    AddImage(bar, kPanel);
    engine::Image& fill = AddImage(CreateRect("Fill", bar, {0, 0}, {1, 1}, {}, {-8, -8}), kHealth);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillOrigin(static_cast<int>(engine::Image::OriginHorizontal::Left));
    auto& healthBar = bar.gameObject().AddComponent<UI_Fillbar>();
    healthBar.image = &fill;

    auto& ui = canvas.AddComponent<Quillmere::UIController>();
    ui.healthBar = &healthBar;
    ui.waveCounter = &Counter(root, "Wave", "WAVE", {0, 1}, {44, -96},
                              engine::TextAnchor::UpperLeft, engine::Color::white);
    ui.goldCounter =
        &Counter(root, "Gold", "GOLD", {1, 1}, {-44, -96}, engine::TextAnchor::UpperRight, kGold);
    return ui;
}

}  // namespace content
