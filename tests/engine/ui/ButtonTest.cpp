/*
 * Checks when a button raises its click callback and how a submit shows on its image. The fixture
 * builds a canvas with a button below it and counts callbacks. Clicks are sent straight to the
 * button's handlers through ExecuteEvents, so no pointer position or hit test plays a part.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
namespace {

// The members depend on each other in declaration order: the runtime first, then the event system
// and canvas, then the button object with its image and button.
class ButtonClicks : public ::testing::Test {
protected:
    void SetUp() override {
        button.onClick += [this] { ++clicks; };
    }
    void Click(PointerEventData::InputButton which = PointerEventData::InputButton::Left) {
        PointerEventData data(&events);
        data.button = which;
        ExecuteEvents::Execute<IPointerClickHandler>(&go, data, ExecuteEvents::pointerClickHandler);
    }

    Runtime rt;
    EventSystem& events = GameObject::Create("events").AddComponent<EventSystem>();
    Canvas& canvas = GameObject::Create("canvas").AddComponent<Canvas>();
    GameObject& go = GameObject::Create("button", &canvas.transform());
    Image& image = go.AddComponent<Image>();
    Button& button = go.AddComponent<Button>();
    int clicks = 0;
};

TEST_F(ButtonClicks, ALeftClickOnAnInteractableButtonRaisesOnClick) {
    Click();
    EXPECT_EQ(clicks, 1);
    Click(PointerEventData::InputButton::Right);
    EXPECT_EQ(clicks, 1);

    // Each reason for refusing a click is set alone and undone before the next, so a count that
    // stays at 1 can be traced to one cause.
    button.SetInteractable(false);
    Click();
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(true);
    // The group sits on the canvas, the button's parent, so this covers a block inherited from
    // above.
    CanvasGroup& group = canvas.gameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    Click();
    EXPECT_EQ(clicks, 1);
    group.SetInteractable(true);
    button.SetEnabled(false);
    Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClicks, SubmitClicksAndShowsThePressedStateForTheFadeDuration) {
    ColorBlock colors;
    colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    colors.fadeDuration = 0.1f;
    button.SetColors(colors);
    BaseEventData data(&events);
    ExecuteEvents::Execute<ISubmitHandler>(&go, data, ExecuteEvents::submitHandler);
    EXPECT_EQ(clicks, 1);
    // 0.09 seconds is still within the fade duration of 0.1, so the pressed tint must be in place.
    rt.StepSeconds(0.09);
    EXPECT_EQ(image.tintColor(), Color(0.5f, 0.5f, 0.5f, 1));
    // By now 0.34 seconds have passed, enough for the pressed state to end and the tint to fade
    // back.
    rt.StepSeconds(0.25);
    EXPECT_EQ(image.tintColor(), Color::white);
}

}  // namespace
}  // namespace engine
