/*
 * Exercises the state machine of a Selectable: pointer, selection, interactability and enabled
 * changes each pick a state, and the state fades a tint onto the target image. The tests call the
 * pointer handlers directly instead of simulating input, so a state can be checked right after the
 * call, while tints need the runtime to step through the fade. A last test checks which neighbour
 * directional navigation finds.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

using State = Selectable::SelectionState;

// Records the transitions a subclass sees.
class RecordingSelectable : public Selectable {
public:
    std::vector<State> states;

protected:
    // Records the state before passing it on; without the base call the states would still be
    // logged but the tint would stay as it was.
    void DoStateTransition(SelectionState state, bool instant) override {
        states.push_back(state);
        Selectable::DoStateTransition(state, instant);
    }
};

class SelectableStates : public ::testing::Test {
protected:
    // Every state gets its own colour, so the image's tint alone tells which state has been
    // reached.
    void SetUp() override {
        ColorBlock colors;
        colors.normalColor = Color(1, 1, 1, 1);
        colors.highlightedColor = Color(0.8f, 0.8f, 0.8f, 1);
        colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
        colors.selectedColor = Color(0, 1, 0, 1);
        colors.disabledColor = Color(0.2f, 0.2f, 0.2f, 0.5f);
        colors.fadeDuration = 0.1f;
        selectable.SetColors(colors);
    }
    // Steps 0.2 s, twice the fade duration, so the tint has reached its final colour.
    void Settle() { rt.StepSeconds(0.2); }

    Runtime rt;
    EventSystem& events = GameObject::Create("events").AddComponent<EventSystem>();
    Canvas& canvas = GameObject::Create("canvas").AddComponent<Canvas>();
    GameObject& go = GameObject::Create("button", &canvas.transform());
    // Added before the selectable, which takes it as its target graphic without being told; the
    // first test checks that.
    Image& image = go.AddComponent<Image>();
    RecordingSelectable& selectable = go.AddComponent<RecordingSelectable>();
    // Carries the event system, which is where a press on the selectable records the selection.
    PointerEventData pointer{&events};
};

TEST_F(SelectableStates, PointerAndSelectionDriveTheStateAndItsTint) {
    EXPECT_EQ(selectable.targetGraphic(), &image);
    EXPECT_EQ(selectable.currentSelectionState(), State::Normal);

    selectable.OnPointerEnter(pointer);
    EXPECT_EQ(selectable.currentSelectionState(), State::Highlighted);
    EXPECT_TRUE(selectable.IsHighlighted());
    Settle();
    EXPECT_EQ(image.tintColor(), Color(0.8f, 0.8f, 0.8f, 1));

    // The pointer is still inside, so pressed takes precedence over highlighted.
    selectable.OnPointerDown(pointer);
    EXPECT_EQ(selectable.currentSelectionState(), State::Pressed);
    EXPECT_TRUE(selectable.IsPressed());
    EXPECT_EQ(events.currentSelectedGameObject(), &go);
    Settle();
    EXPECT_EQ(image.tintColor(), Color(0.5f, 0.5f, 0.5f, 1));

    // With press and hover both gone, the selection made by the press is what remains and decides
    // the state.
    selectable.OnPointerUp(pointer);
    selectable.OnPointerExit(pointer);
    EXPECT_EQ(selectable.currentSelectionState(), State::Selected);
    Settle();
    EXPECT_EQ(image.tintColor(), Color(0, 1, 0, 1));

    events.SetSelectedGameObject(nullptr);
    EXPECT_EQ(selectable.currentSelectionState(), State::Normal);
    EXPECT_EQ(selectable.states.back(), State::Normal);
}

TEST_F(SelectableStates, TintFadesOverTheFadeDurationInUnscaledTime) {
    // Stops scaled time completely, so a fade that still moves must be using unscaled time.
    Time::SetTimeScale(0);
    selectable.OnPointerEnter(pointer);
    rt.StepSeconds(0.05);
    const Color mid = image.tintColor();
    // Halfway through the 0.1 s fade from 1 to 0.8, red is near 0.9. The margins of 0.02 prove it
    // has left the start and not reached the end, without depending on exact frame times.
    EXPECT_GT(mid.r, 0.8f + 0.02f);
    EXPECT_LT(mid.r, 1.0f - 0.02f);
    EXPECT_TRUE(image.isFading());
    // Brings the total to 0.11 s, just past the duration, where the tint must equal the target
    // exactly.
    rt.StepSeconds(0.06);
    EXPECT_EQ(image.tintColor(), Color(0.8f, 0.8f, 0.8f, 1));
    EXPECT_FALSE(image.isFading());
}

TEST_F(SelectableStates, NotInteractableOrInANonInteractableGroupIsDisabled) {
    selectable.OnPointerEnter(pointer);
    selectable.SetInteractable(false);
    EXPECT_EQ(selectable.currentSelectionState(), State::Disabled);
    Settle();
    EXPECT_EQ(image.tintColor(), Color(0.2f, 0.2f, 0.2f, 0.5f));
    // A press on a disabled control selects nothing.
    selectable.OnPointerDown(pointer);
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
    selectable.OnPointerUp(pointer);

    selectable.SetInteractable(true);
    // The group sits on the canvas object, an ancestor of the button, so it acts on the selectable
    // through the hierarchy.
    CanvasGroup& group = canvas.gameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    EXPECT_FALSE(selectable.IsInteractable());
    // The group's change reaches the selectable as a transition straight away, with no frame
    // stepped.
    EXPECT_EQ(selectable.states.back(), State::Disabled);
    group.SetInteractable(true);
    // No pointer exit was sent, so the hover from the start of the test survived both disabled
    // periods and shows again.
    EXPECT_EQ(selectable.states.back(), State::Highlighted);
}

TEST_F(SelectableStates, DisablingClearsPointerAndSelectionAtOnce) {
    selectable.OnPointerEnter(pointer);
    selectable.OnPointerDown(pointer);
    selectable.SetEnabled(false);
    // Checked without Settle: disabling resets the tint immediately instead of fading it.
    EXPECT_EQ(image.tintColor(), Color::white);
    selectable.SetEnabled(true);
    // Hover and press are forgotten across the disable, otherwise this would be Pressed; the
    // selection made by the press counts again.
    EXPECT_EQ(selectable.currentSelectionState(), State::Selected);
}

TEST(SelectableNavigation, FindsTheNearestSelectableInEachDirection) {
    Runtime rt;
    Canvas& canvas = GameObject::Create("canvas").AddComponent<Canvas>();
    // Places a navigable control on the canvas; the positions are offsets from its centre.
    auto make = [&](const char* name, Vector2 at) -> Selectable& {
        GameObject& go = GameObject::Create(name, &canvas.transform());
        go.AddComponent<Image>().rectTransform().SetAnchoredPosition(at);
        return go.AddComponent<Selectable>();
    };
    Selectable& middle = make("middle", {0, 0});
    Selectable& right = make("right", {200, 0});
    Selectable& farRight = make("farRight", {400, 10});
    Selectable& up = make("up", {0, 200});
    Selectable& offAxis = make("offAxis", {150, 300});
    Selectable& notNavigable = make("none", {0, -200});
    Navigation none;
    none.mode = Navigation::Mode::None;
    notNavigable.SetNavigation(none);

    EXPECT_EQ(middle.FindSelectableOnRight(), &right);
    EXPECT_EQ(right.FindSelectableOnRight(), &farRight);
    EXPECT_EQ(middle.FindSelectableOnUp(), &up);
    // From (0, 200), offAxis is about 180 away and right about 283, so the nearer one wins
    // although neither lies straight to the right.
    EXPECT_EQ(up.FindSelectableOnRight(), &offAxis);
    // The control at (0, -200) is the one below, but its mode None takes it out of the search.
    EXPECT_EQ(middle.FindSelectableOnDown(), nullptr);
    EXPECT_EQ(middle.FindSelectableOnLeft(), nullptr);

    Navigation horizontal;
    // Horizontal mode answers nothing for up, though a control lies there.
    horizontal.mode = Navigation::Mode::Horizontal;
    middle.SetNavigation(horizontal);
    EXPECT_EQ(middle.FindSelectableOnUp(), nullptr);
    Navigation explicitNav;
    explicitNav.mode = Navigation::Mode::Explicit;
    // An explicit link is returned as given, whatever the geometry: farRight lies mostly to the
    // side.
    explicitNav.selectOnUp = &farRight;
    middle.SetNavigation(explicitNav);
    EXPECT_EQ(middle.FindSelectableOnUp(), &farRight);
}

}  // namespace
}  // namespace engine
