/*
 * Builds the settings screen in code and hands each control to the UI_Settings component, which
 * sits on the canvas root while the visible part is a child named Screen. The other two builders
 * add buttons that lead to that same component, so BuildSettingsScreen has to run first and its
 * result be passed to them. Positions are in reference units and mostly name the centre of a rect,
 * measured from the anchored edge of its parent.
 */
#include "content/ui/SettingsScreen.h"

#include "content/ui/Controls.h"
#include "content/ui/UiBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"
#include "src/game/UIController.h"
#include "src/ui/UI_EndScreen.h"
#include "src/ui/UI_PauseButton.h"
#include "src/ui/UI_Settings.h"
#include "src/ui/kit/SmartButton.h"
#include "src/ui/kit/SmartToggle.h"

namespace content {
namespace {

using engine::Vector2;

// Above the end screen (20), which it opens over; below the testers' panel.
constexpr int kSettingsOrder = 30;
// The card on the 720 × 1280 layout, and its rows from the top.
const Vector2 kCardSize{640, 1040};
// Distance from the card's top edge to the centre of row 0. Rows are 100 high on a pitch of 116,
// which leaves 16 between neighbours.
constexpr float kFirstRow = 190;
constexpr float kRowPitch = 116;
const Vector2 kRowSize{-60, 100};  // the card's width less a margin
constexpr int kLabelSize = 40;

// Places a row by its index: row 2 has its centre 190 + 2 * 116 = 422 below the card's top. The
// anchors span the card, so the width is 640 - 60 = 580, with 30 free on either side.
engine::RectTransform& Row(engine::RectTransform& card, const char* name, int index) {
    return CreateRect(name, card, {0, 1}, {1, 1}, {0, -(kFirstRow + index * kRowPitch)}, kRowSize);
}

}  // namespace

UI_Settings& BuildSettingsScreen() {
    engine::GameObject& canvas = CreateFittedCanvas("Settings", kSettingsOrder);
    auto& settings = canvas.AddComponent<UI_Settings>();
    engine::Transform& root = canvas.transform();

    auto& screen = CreateRect("Screen", root, {0, 0}, {1, 1});
    // The component holds the child and not its own object, so hiding the screen leaves
    // UI_Settings itself active.
    settings.screen = screen.gameObject();
    // The dim takes the taps that miss the card, so nothing under the screen is pressed.
    AddImage(CreateRect("Dim", screen, {0, 0}, {1, 1}), menu::kDim, true);
    auto& card = CreateRect("Card", screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, kCardSize);
    AddImage(card, menu::kCard, true);
    AddText(CreateRect("Title", card, {0, 1}, {1, 1}, {0, -80}, {0, 100}), "SETTINGS", 60,
            engine::TextAnchor::MiddleCenter, menu::kText);

    settings.soundToggle = MakeCheckRow(Row(card, "Sound", 0), "Sound", kLabelSize);

    auto& volume = Row(card, "Volume", 1);
    AddImage(volume, menu::kRow);
    // The pivot is in the middle, so x is the left margin plus half the width: 28 + 180 / 2. A
    // wider label needs both numbers changed to keep its left edge at 28.
    AddText(CreateRect("Label", volume, {0, 0}, {0, 1}, {28 + 90, 0}, {180, 0}), "Volume",
            kLabelSize, engine::TextAnchor::MiddleLeft, menu::kText);
    // The three controls are placed from the row's right edge: minus covers -370 to -290, the bar
    // -278 to -102 and plus -90 to -10. That leaves 12 between them, so resizing one means moving
    // its neighbours.
    settings.volumeDownButton =
        MakeButton(CreateRect("Down", volume, {1, 0.5f}, {1, 0.5f}, {-330, 0}, {80, 80}), "-", 52,
                   menu::kQuiet);
    auto& bar = CreateRect("Bar", volume, {1, 0.5f}, {1, 0.5f}, {-190, 0}, {176, 48});
    AddImage(bar, menu::kBox);
    // The size delta of -8 insets the fill by 4 on each side, so the box behind it shows as a
    // border.
    engine::Image& fill =
        AddImage(CreateRect("Fill", bar, {0, 0}, {1, 1}, {}, {-8, -8}), menu::kOn);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillOrigin(static_cast<int>(engine::Image::OriginHorizontal::Left));
    settings.volumeFill = fill;
    settings.volumeColor = menu::kOn;
    settings.mutedColor = menu::kQuiet;
    engine::Text& percent = AddText(CreateRect("Percent", bar, {0, 0}, {1, 1}), "100%", 30,
                                    engine::TextAnchor::MiddleCenter, menu::kText);
    percent.SetShadowColor(engine::Color(0, 0, 0, 0.8f));
    percent.SetShadowDistance({2, -2});
    settings.volumeText = percent;
    settings.volumeUpButton = MakeButton(
        CreateRect("Up", volume, {1, 0.5f}, {1, 0.5f}, {-50, 0}, {80, 80}), "+", 52, menu::kQuiet);

    settings.cameraShakeToggle =
        MakeCheckRow(Row(card, "CameraShake", 2), "Camera shake", kLabelSize);
    settings.hapticsToggle = MakeCheckRow(Row(card, "Haptics", 3), "Vibration", kLabelSize);
    settings.damageNumbersToggle =
        MakeCheckRow(Row(card, "DamageNumbers", 4), "Damage numbers", kLabelSize);

    auto& frameRate = Row(card, "FrameRate", 5);
    AddImage(frameRate, menu::kRow);
    AddText(CreateRect("Label", frameRate, {0, 0}, {0, 1}, {28 + 130, 0}, {260, 0}), "Frame rate",
            kLabelSize, engine::TextAnchor::MiddleLeft, menu::kText);
    // Both choices join one group, which is what makes turning one on turn the other off.
    auto& group = frameRate.gameObject().AddComponent<engine::ToggleGroup>();
    // The choices cover -248 to -132 and -120 to -4 from the right edge, again 12 apart.
    settings.lowFrameRateToggle = MakeChoice(
        CreateRect("30", frameRate, {1, 0.5f}, {1, 0.5f}, {-190, 0}, {116, 80}), "30", 40, &group);
    settings.highFrameRateToggle = MakeChoice(
        CreateRect("60", frameRate, {1, 0.5f}, {1, 0.5f}, {-62, 0}, {116, 80}), "60", 40, &group);
    // A child of the card, not of the row: its centre is 190 + 580 + 70 = 840 below the card's
    // top, so it covers 820 to 860, starting right at the last row's lower edge.
    AddText(
        CreateRect("Hint", card, {0, 1}, {1, 1}, {0, -(kFirstRow + 5 * kRowPitch + 70)}, {-60, 40}),
        "frames per second", 26, engine::TextAnchor::MiddleRight, menu::kCaption);

    // Anchored to the card's bottom edge, it covers 880 to 1000 from the top on a card 1040 high.
    // Another row would need a taller card.
    auto& close = CreateRect("Close", card, {0.5f, 0}, {0.5f, 0}, {0, 100}, {420, 120});
    settings.closeButton = MakeButton(close, UI_PauseButton::RESUME_TEXT, 50);
    // Relies on MakeButton leaving a child named "Label" with a Text on it; the result of Find is
    // used without a null test.
    settings.closeLabel = close.Find("Label")->GetComponent<engine::Text>();

    // Hidden last, once the whole tree is built and wired.
    screen.gameObject().SetActive(false);
    return settings;
}

UI_PauseButton& BuildPauseButton(Quillmere::UIController& hud, UI_Settings& settings) {
    // The pivot is on the top edge, so -92 places that edge and not the centre: the button covers
    // 92 to 188 below the top of the HUD.
    auto& rect =
        CreateRect("Pause", hud.transform(), {0.5f, 1}, {0.5f, 1}, {0, -92}, {96, 96}, {0.5f, 1});
    // The label is empty because the two bars below stand in for it. At 16 wide and 14 off centre,
    // they leave a gap of 12.
    Quillmere::SmartButton& button =
        MakeButton(rect, "", 10, engine::Color(0.05f, 0.06f, 0.09f, 0.75f));
    // Two bars: the pause sign every player knows.
    for (const float x : {-14.0f, 14.0f})
        AddImage(CreateRect("Bar", rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {16, 46}),
                 menu::kText);
    auto& pause = rect.gameObject().AddComponent<UI_PauseButton>();
    pause.button = button;
    pause.settings = settings;
    return pause;
}

void AddSettingsButton(UI_EndScreen& endScreen, UI_Settings& settings) {
    auto& rect =
        CreateRect("Settings", endScreen.transform(), {0.5f, 0}, {0.5f, 0}, {0, 150}, {360, 96});
    Quillmere::SmartButton& button = MakeButton(rect, "SETTINGS", 40, menu::kQuiet);
    // The handler keeps a Ref and tests it at each press, so a press after the settings object is
    // destroyed does nothing.
    button.onClick += [target = engine::Ref<UI_Settings>(settings)] {
        if (target) target->Open("BACK");
    };
}

}  // namespace content
