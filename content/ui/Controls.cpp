/*
 * Builds the buttons, check rows and choice chips of the menus on rects the caller supplies. Each
 * maker goes the same way: the face image first, because the styling needs it as the control's
 * target graphic, then the kit's control, its label and, for a toggle, the graphic of its on
 * state, and last a feedback player hooked to the control's event. Shared helpers give them the
 * same tints, tap delay, punch and click.
 */
#include "content/ui/Controls.h"

#include <memory>

#include "content/ui/UiBuilders.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthesisSettings.h"
#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/ScalePunchFeedback.h"
#include "engine/feedback/SoundFeedback.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"
#include "src/ui/kit/SmartButton.h"
#include "src/ui/kit/SmartToggle.h"

namespace content {
namespace {

// A short soft blip, pitched up from the fight's sounds so that it never reads as one of them.
std::shared_ptr<engine::AudioClip> ClickSound() {
    // Synthesized on the first call and shared from then on, so a menu full of controls holds one
    // clip.
    static const std::shared_ptr<engine::AudioClip> clip = [] {
        engine::SynthesisSettings s;
        s.waveform = engine::Waveform::Sine;
        s.frequency = 1500;
        s.endFrequency = 1100;
        s.duration = 0.05f;
        s.volume = 0.35f;
        s.envelope = {0.002f, 0.01f, 0.3f, 0.03f};
        return engine::AudioClip::Synthesize(s, "Click");
    }();
    return clip;
}

engine::ColorBlock PressTints() {
    engine::ColorBlock colors;
    colors.highlightedColor = engine::Color(1.08f, 1.08f, 1.08f, 1);
    colors.selectedColor = engine::Color::white;
    colors.pressedColor = engine::Color(0.62f, 0.62f, 0.62f, 1);
    colors.fadeDuration = 0.06f;
    return colors;
}

// The punch and the click a press gives, on real time, heard while the game is paused.
engine::FeedbackPlayer& PressFeedback(engine::RectTransform& rect) {
    // The player and its audio source live on the object of the rect that is punched, so they go
    // when it goes.
    auto& player = rect.gameObject().AddComponent<engine::FeedbackPlayer>();
    auto& punch = player.AddFeedback<engine::ScalePunchFeedback>();
    punch.target = rect;
    punch.punch = engine::Vector3(0.08f, 0.08f, 0);
    punch.duration = 0.18f;
    // Unscaled time lets the punch run to its end while the time scale is zero; on game time it
    // would freeze.
    punch.timeMode = engine::FeedbackTimeMode::Unscaled;
    auto& source = rect.gameObject().AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    // Without this the click would be silent whenever the audio listener is paused.
    source.ignoreListenerPause = true;
    auto& click = player.AddFeedback<engine::SoundFeedback>();
    click.clip = ClickSound();
    click.source = source;
    click.timeMode = engine::FeedbackTimeMode::Unscaled;
    return player;
}

// A template, because it needs only the selectable setters and a `core` with these two fields,
// which the button and the toggle both have.
template <typename Control>
void Style(Control& control, engine::Image& target) {
    control.SetTargetGraphic(&target);
    control.SetTransition(engine::Selectable::Transition::ColorTint);
    control.SetColors(PressTints());
    // The delay below is counted on real time; on game time it would not run out during a pause
    // and the control would stay locked.
    control.core.useUnscaledTime = true;
    control.core.delayInteraction = 0.2f;
}

}  // namespace

engine::GameObject& CreateFittedCanvas(const std::string& name, int sortingOrder) {
    engine::GameObject& canvas = CreateOverlayCanvas(name, sortingOrder);
    // Expand takes the smaller of the two ratios of screen to layout. With 720 × 1280 on a 1280 ×
    // 720 screen these are 1.78 and 0.56, so 0.56 is used and the layout is 405 pixels wide. The
    // canvas must already carry a scaler, as the result is used untested.
    canvas.GetComponent<engine::CanvasScaler>()->SetScreenMatchMode(
        engine::CanvasScaler::ScreenMatchMode::Expand);
    return canvas;
}

Quillmere::SmartButton& MakeButton(engine::RectTransform& rect, const std::string& label,
                                   int fontSize, engine::Color face) {
    engine::Image& image = AddImage(rect, face, true);
    auto& button = rect.gameObject().AddComponent<Quillmere::SmartButton>();
    Style(button, image);
    AddText(CreateRect("Label", rect, {0, 0}, {1, 1}), label, fontSize,
            engine::TextAnchor::MiddleCenter, menu::kText);
    engine::FeedbackPlayer& feedback = PressFeedback(rect);
    // The handler keeps a Ref and tests it, so an event that comes after the player is gone does
    // nothing.
    button.onClick += [player = engine::Ref<engine::FeedbackPlayer>(feedback)] {
        if (player) player->PlayFeedbacks();
    };
    return button;
}

Quillmere::SmartToggle& MakeCheckRow(engine::RectTransform& rect, const std::string& label,
                                     int fontSize, engine::Text** labelOut) {
    engine::Image& row = AddImage(rect, menu::kRow, true);
    auto& toggle = rect.gameObject().AddComponent<Quillmere::SmartToggle>();
    Style(toggle, row);
    // From 28 px in on the left to clear of the box on the right.
    engine::Text& text = AddText(CreateRect("Label", rect, {0, 0}, {1, 1}, {-51, 0}, {-158, 0}),
                                 label, fontSize, engine::TextAnchor::MiddleLeft, menu::kText);
    // The label is handed out only to a caller that asks for it; null is the default.
    if (labelOut) *labelOut = &text;
    // The box spans from 98 to 30 px inside the right edge. The label ends 130 px inside it (158 /
    // 2 + 51), which leaves 32 px between them.
    auto& box = CreateRect("Box", rect, {1, 0.5f}, {1, 0.5f}, {-64, 0}, {68, 68});
    AddImage(box, menu::kBox);
    // Inset by 8 px on each side: a 52 px mark in the 68 px box.
    engine::Image& check =
        AddImage(CreateRect("Check", box, {0, 0}, {1, 1}, {}, {-16, -16}), menu::kOn);
    toggle.SetGraphic(&check);
    // The box is punched, not the row, so the label holds still while the mark answers.
    engine::FeedbackPlayer& feedback = PressFeedback(box);
    toggle.onValueChanged += [player = engine::Ref<engine::FeedbackPlayer>(feedback)](bool) {
        if (player) player->PlayFeedbacks();
    };
    return toggle;
}

Quillmere::SmartToggle& MakeChoice(engine::RectTransform& rect, const std::string& label,
                                   int fontSize, engine::ToggleGroup* group) {
    engine::Image& face = AddImage(rect, menu::kBox, true);
    auto& toggle = rect.gameObject().AddComponent<Quillmere::SmartToggle>();
    Style(toggle, face);
    // The fill stops 4 px short of each side, so the face shows round it as a rim. It is created
    // before the label to stay beneath the text.
    engine::Image& chosen =
        AddImage(CreateRect("Chosen", rect, {0, 0}, {1, 1}, {}, {-8, -8}), menu::kOn);
    toggle.SetGraphic(&chosen);
    AddText(CreateRect("Label", rect, {0, 0}, {1, 1}), label, fontSize,
            engine::TextAnchor::MiddleCenter, menu::kText);
    engine::FeedbackPlayer& feedback = PressFeedback(rect);
    // A chip without a group is a plain switch, so it answers when it goes off as well as on.
    if (!group) {
        toggle.onValueChanged += [player = engine::Ref<engine::FeedbackPlayer>(feedback)](bool) {
            if (player) player->PlayFeedbacks();
        };
        return toggle;
    }
    // The group is joined before the listener is added, so a change of value that joining might
    // bring makes no click.
    toggle.SetGroup(group);
    // Only the choice taken answers: the one it replaces goes off quietly.
    toggle.onValueChanged += [player = engine::Ref<engine::FeedbackPlayer>(feedback)](bool on) {
        if (on && player) player->PlayFeedbacks();
    };
    return toggle;
}

}  // namespace content
