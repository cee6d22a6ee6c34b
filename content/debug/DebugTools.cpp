/*
 * Decides whether the debug tools exist and, if so, builds the frame-rate counter and the options
 * panel on two separate canvases. The on/off flag comes from ConfigureDebugTools or, if that was
 * not called, from the default settings. BuildDebugTools only lays out the controls and stores
 * them in DebugPanel's fields, so what a press does is decided in that class and not here.
 */
#include "content/debug/DebugTools.h"

#include <optional>

#include "content/ui/Controls.h"
#include "content/ui/UiBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/Settings.h"
#include "src/debug/DebugPanel.h"
#include "src/debug/FrameRateDisplay.h"
#include "src/ui/kit/SmartButton.h"
#include "src/ui/kit/SmartToggle.h"

namespace content {
namespace {

using engine::Vector2;

// Above every screen of the game, the settings (30) included.
constexpr int kPanelOrder = 40;
// Over the panel as well, so the counter stays readable while the options are open.
constexpr int kCounterOrder = 50;
// Every row below is placed by hand within this size. The lowest, the build text, is centred at
// -1000 and 360 high, so it ends at -1180, 40 short of the card's bottom edge.
const Vector2 kCardSize{680, 1220};
constexpr int kChipText = 30;
constexpr int kButtonText = 32;

// Empty means that nothing has been decided yet, which is different from a stored false.
std::optional<bool>& Configured() {
    static std::optional<bool> enabled;
    return enabled;
}

FrameRateDisplay& BuildCounter() {
    // Its label takes no taps: they go through to what lies under it.
    engine::GameObject& canvas = CreateOverlayCanvas("FrameRate", kCounterOrder);
    auto& rect =
        CreateRect("Counter", canvas.transform(), {0, 0}, {0, 0}, {16, 16}, {220, 48}, {0, 0});
    engine::Text& label =
        AddText(rect, "", 34, engine::TextAnchor::LowerLeft, engine::Color(0.6f, 1.0f, 0.6f, 1));
    // The dark shadow keeps the pale green figures legible over a bright background.
    label.SetShadowColor(engine::Color(0, 0, 0, 0.85f));
    label.SetShadowDistance({2, -2});
    auto& counter = rect.gameObject().AddComponent<FrameRateDisplay>();
    counter.label = label;
    return counter;
}

// Places a child by its centre, measured from the middle of the card's top edge, so y is negative
// going down. The close button at x 288, 84 wide, spans 246 to 330, inside the card's half-width
// of 340.
engine::RectTransform& At(engine::RectTransform& card, const char* name, Vector2 centre,
                          Vector2 size) {
    return CreateRect(name, card, {0.5f, 1}, {0.5f, 1}, centre, size);
}

}  // namespace

void ConfigureDebugTools(const Quillmere::Settings& settings) {
    // Replaces an earlier value, but has no effect on tools already built, so call it before
    // BuildDebugTools.
    Configured() = settings.GetBool("debug", "optionsPanel");
}

bool DebugToolsEnabled() {
    // The default is stored once read, so later calls give the same answer until
    // ConfigureDebugTools changes it.
    if (!Configured())
        Configured() = Quillmere::Settings::Defaults().GetBool("debug", "optionsPanel");
    return *Configured();
}

DebugPanel* BuildDebugTools() {
    // Callers must expect null: with the tools off, neither the counter nor the panel is made.
    if (!DebugToolsEnabled()) return nullptr;
    FrameRateDisplay& counter = BuildCounter();

    engine::GameObject& canvas = CreateFittedCanvas("DebugPanel", kPanelOrder);
    auto& debug = canvas.AddComponent<DebugPanel>();
    debug.frameRateDisplay = counter;
    auto& panel = CreateRect("Panel", canvas.transform(), {0, 0}, {1, 1});
    debug.panel = panel.gameObject();
    AddImage(CreateRect("Dim", panel, {0, 0}, {1, 1}), menu::kDim, true);
    auto& card = CreateRect("Card", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, kCardSize);
    AddImage(card, menu::kCard, true);
    AddText(At(card, "Title", {-40, -62}, {560, 80}), "DEBUG OPTIONS", 48,
            engine::TextAnchor::MiddleLeft, menu::kText);
    debug.closeButton = MakeButton(At(card, "Close", {288, -62}, {84, 84}), "X", 44, menu::kQuiet);

    AddText(At(card, "PowerUps", {0, -128}, {620, 36}), "POWER-UPS", 28,
            engine::TextAnchor::MiddleLeft, menu::kCaption);
    // Two columns of chips: the five power-ups in the warrior's order, then the counter's switch.
    static constexpr const char* kPowerUpNames[DebugPanel::kPowerUpCount] = {
        "Lightning", "Berserker", "Axe", "Spin Dash", "Heal"};
    // Runs one past the power-ups on purpose: the extra turn makes the counter's switch. That
    // index has no entry in kPowerUpNames, so each use of the names is guarded by isCounter.
    for (int i = 0; i <= DebugPanel::kPowerUpCount; ++i) {
        // Even indices go left and odd ones right, and the integer division gives the row: 0 is at
        // (-156, -190), 3 at (156, -282) and 5 at (156, -374).
        const Vector2 centre{i % 2 == 0 ? -156.0f : 156.0f, -190.0f - 92.0f * (i / 2)};
        const bool isCounter = i == DebugPanel::kPowerUpCount;
        auto& rect = At(card, isCounter ? "ShowFrameRate" : kPowerUpNames[i], centre, {304, 80});
        Quillmere::SmartToggle& chip =
            MakeChoice(rect, isCounter ? "Show FPS" : kPowerUpNames[i], kChipText);
        if (isCounter) {
            debug.frameRateToggle = chip;
            continue;
        }
        // The index ties chip, label and name together, so a reordered name list would put names
        // on the wrong toggles.
        debug.powerUpToggles[i] = chip;
        // Relies on MakeChoice naming its text child "Label"; the result of Find is used without a
        // null test.
        debug.powerUpLabels[i] = rect.Find("Label")->GetComponent<engine::Text>();
    }

    engine::Text& gold = AddText(At(card, "Gold", {0, -462}, {620, 56}), "Gold: 0", 42,
                                 engine::TextAnchor::MiddleLeft, menu::kText);
    debug.goldText = gold;
    debug.goldZeroButton =
        MakeButton(At(card, "Gold0", {-234, -540}, {144, 80}), "0", kButtonText, menu::kQuiet);
    // Parallel to addLabels: entry k of each describes the same button.
    const int adds[] = {100, 1000, 10000};
    const char* addLabels[] = {"+100", "+1000", "+10000"};
    for (int k = 0; k < 3; ++k) {
        // Centres at -78, 78 and 234 continue the row begun by the zero button at -234: four
        // buttons 144 wide, 156 apart, with gaps of 12.
        auto& rect = At(card, addLabels[k], {-78.0f + 156.0f * k, -540}, {144, 80});
        debug.goldAddButtons.emplace_back(MakeButton(rect, addLabels[k], kButtonText, menu::kQuiet),
                                          adds[k]);
    }

    debug.resetUpgradesButton = MakeButton(At(card, "ResetUpgrades", {-156, -636}, {304, 80}),
                                           "Reset upgrades", kButtonText, menu::kButton);
    debug.restartButton = MakeButton(At(card, "Restart", {156, -636}, {304, 80}), "Restart run",
                                     kButtonText, menu::kButton);
    debug.clearButton = MakeButton(At(card, "Clear", {0, -732}, {616, 80}),
                                   "Clear saved preferences", kButtonText, menu::kDanger);

    AddText(At(card, "BuildCaption", {0, -800}, {620, 36}), "BUILD", 28,
            engine::TextAnchor::MiddleLeft, menu::kCaption);
    // Its top edge is at -1000 + 180 = -820, just under the caption's lower edge at -818. It
    // starts empty.
    engine::Text& build = AddText(At(card, "Build", {0, -1000}, {620, 360}), "", 25,
                                  engine::TextAnchor::UpperLeft, menu::kText);
    debug.buildText = build;

    // The confirmation covers the card, so that nothing else is pressed while it asks.
    auto& confirm = CreateRect("Confirm", card, {0, 0}, {1, 1});
    debug.clearConfirmation = confirm.gameObject();
    AddImage(confirm, menu::kDim, true);
    auto& box = CreateRect("Box", confirm, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 340});
    AddImage(box, menu::kCard, true);
    // Anchored across the box and 60 narrower, so 540 wide; the question is too long for one line
    // there and has to wrap.
    engine::Text& question =
        AddText(CreateRect("Question", box, {0, 1}, {1, 1}, {0, -90}, {-60, 150}),
                "Clear the gold, the upgrade levels, the tutorial's progress and the settings?", 34,
                engine::TextAnchor::MiddleCenter, menu::kText);
    question.SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    debug.confirmClearButton =
        MakeButton(CreateRect("Yes", box, {0.5f, 0}, {0.5f, 0}, {-140, 80}, {250, 90}), "Clear", 36,
                   menu::kDanger);
    debug.cancelClearButton =
        MakeButton(CreateRect("No", box, {0.5f, 0}, {0.5f, 0}, {140, 80}, {250, 90}), "Keep", 36,
                   menu::kQuiet);
    // Hidden on its own as well as with the panel, so that opening the panel does not bring up the
    // question.
    confirm.gameObject().SetActive(false);

    // The panel starts closed. Only this child is switched off: the DebugPanel component sits on
    // the canvas object, which stays active.
    panel.gameObject().SetActive(false);
    return &debug;
}

}  // namespace content
