/*
 * Checks the components that write text and colour, from plain setters to a fading one and one
 * that shows its object's name. Values go in through SetText, pass through the format and come out
 * in a widget or an event, and the fixtures collect both kinds so that the tests can compare them.
 * TextSetters owns the runtime, and the other two fixtures inherit it, so it exists before they
 * create objects. Setting text acts at once, while fades and the name's own updates need frames to
 * be stepped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/ui/StyledText.h"
#include "engine/ui/Text.h"
#include "src/ui/kit/NameAsLabel.h"
#include "src/ui/kit/SetTextEvent.h"
#include "src/ui/kit/SetTextStyled.h"
#include "src/ui/kit/SetTextUI.h"
#include "src/ui/kit/TextColorAnimation.h"
#include "src/util/FormatException.h"
#include "src/util/TimeSpan.h"

namespace Quillmere {
namespace {

using engine::Color;
using engine::GameObject;
using ::testing::ElementsAre;

// Each kind of setter, and where its text and colour end up.
struct Target {
    const char* kind;
    SetTextCore* setter;
    std::function<std::string()> text;
    std::function<Color()> color;
};

struct TextSetters : ::testing::Test {
    engine::Runtime rt;
    std::string eventText;
    Color eventColor = Color::clear;

    // Builds a new object for each kind on every call. The event setter has no widget, so its
    // handlers store the last text and colour in the fixture, where event setters from later calls
    // write too.
    std::vector<Target> Targets() {
        std::vector<Target> out;
        auto& uiObject = GameObject::Create("ui");
        auto& ui = uiObject.AddComponent<SetTextUI>();
        ui.textUI = &uiObject.AddComponent<engine::Text>();
        out.push_back(
            {"ui", &ui, [&ui] { return ui.textUI->text(); }, [&ui] { return ui.textUI->color(); }});
        auto& styledObject = GameObject::Create("styled");
        auto& styled = styledObject.AddComponent<SetTextStyled>();
        styled.textMesh = &styledObject.AddComponent<engine::StyledText>();
        out.push_back({"styled", &styled, [&styled] { return styled.textMesh->text(); },
                       [&styled] { return styled.textMesh->color(); }});
        auto& event = GameObject::Create("event").AddComponent<SetTextEvent>();
        event.onTextChange += [this](std::string_view t) { eventText = t; };
        event.onColorChange += [this](Color c) { eventColor = c; };
        out.push_back(
            {"event", &event, [this] { return eventText; }, [this] { return eventColor; }});
        return out;
    }
};

struct FormatCase {
    const char* format;
    std::function<void(SetTextCore&)> set;
    const char* shown;
};

TEST_F(TextSetters, EveryValueIsWrittenThroughTheFormatIntoTheSettersTarget) {
    // These pin the format rules: 12.5 without decimals rounds up to 13, a width of 4 pads 7 on
    // the left with three spaces, and doubled braces stand for literal ones, so {{{0}}} around x
    // gives {x}. The last case shows that SetTextNoFormat leaves braces alone.
    const FormatCase cases[] = {
        {"{0}", [](SetTextCore& s) { s.SetText(42); }, "42"},
        {"Wave {0}", [](SetTextCore& s) { s.SetText("three"); }, "Wave three"},
        {"{0:0}", [](SetTextCore& s) { s.SetText(12.5f); }, "13"},
        {"{0:F2}", [](SetTextCore& s) { s.SetText(2.5); }, "2.50"},
        {"{0,4}|", [](SetTextCore& s) { s.SetText(7); }, "   7|"},
        {"{{{0}}}", [](SetTextCore& s) { s.SetText(std::string("x")); }, "{x}"},
        {"{0}", [](SetTextCore& s) { s.SetText(TimeSpan::FromSeconds(65)); }, "00:01:05"},
        {"{0}", [](SetTextCore& s) { s.SetTextNoFormat("as {0} is"); }, "as {0} is"},
    };
    for (const Target& t : Targets()) {
        for (const FormatCase& c : cases) {
            // The format goes in first because the setter applies it at the moment the value is
            // set.
            t.setter->stringFormat = c.format;
            c.set(*t.setter);
            EXPECT_EQ(t.text(), c.shown) << t.kind << " " << c.format;
        }
        t.setter->SetColor(Color::red);
        EXPECT_EQ(t.color(), Color::red) << t.kind;
    }
}

TEST_F(TextSetters, AMalformedFormatThrowsAndLeavesTheTextAsItWas) {
    for (const Target& t : Targets()) {
        // Puts a known text in place under the default format, which shows the value as it is, so
        // a partial write by a failing call would be noticed.
        t.setter->SetText(5);
        // In turn: an index beyond the one value given, a brace left open, and a closing brace
        // with no opening one.
        for (const char* bad : {"{1}", "{0", "x}"}) {
            t.setter->stringFormat = bad;
            EXPECT_THROW(t.setter->SetText(6), FormatException) << t.kind << " " << bad;
            EXPECT_EQ(t.text(), "5") << t.kind << " " << bad;
        }
    }
}

TEST_F(TextSetters, AHiddenSetterShowsItselfOnNewTextOnlyWhenAskedTo) {
    for (bool showOnSet : {true, false}) {
        for (const Target& t : Targets()) {
            t.setter->showOnSet = showOnSet;
            t.setter->gameObject().SetActive(false);
            t.setter->SetText(1);
            // Looks at the object's own active flag, which SetText turns on when showOnSet is true
            // and leaves off otherwise.
            EXPECT_EQ(t.setter->gameObject().activeSelf(), showOnSet) << t.kind;
            EXPECT_EQ(t.text(), "1") << t.kind << ": the text is written either way";
        }
    }
}

// A fade from transparent to opaque red over half a second.
struct Fading : TextSetters {
    GameObject* object = nullptr;
    TextColorAnimation* fade = nullptr;
    std::vector<Color> colours;
    int done = 0;

    // Creates another popup and points object and fade at it, so a second call leaves the earlier
    // popup in place but out of reach of these fields.
    TextColorAnimation& Make(bool hideOnAwake, bool hideWhenDone) {
        // The batch lasts until this method returns and so spans the whole setup. The flags and
        // handlers must be in place when the component wakes, since a popup that starts hidden
        // reports its clear colour then.
        engine::Runtime::Batch batch(rt);
        object = &GameObject::Create("popup");
        fade = &object->AddComponent<TextColorAnimation>();
        fade->fadeTime = 0.5f;
        fade->hideOnAwake = hideOnAwake;
        fade->hideWhenDone = hideWhenDone;
        // The colour stays red and just the alpha runs from 0 to 1, so the alpha of a reported
        // colour tells how far the fade has come.
        fade->colorOverTime.SetKeys({{Color::red, 0}, {Color::red, 1}}, {{0, 0}, {1, 1}});
        fade->onColorChange += [this](Color c) { colours.push_back(c); };
        fade->onTextChange += [this](std::string_view t) { eventText = t; };
        fade->whenDone += [this] { ++done; };
        return *fade;
    }
};

TEST_F(Fading, NewTextFadesInAlongTheGradientThenReportsDoneAndMayHide) {
    for (bool hideWhenDone : {false, true}) {
        // The lists belong to the fixture and would otherwise still hold the first popup's
        // results.
        colours.clear();
        done = 0;
        TextColorAnimation& f = Make(false, hideWhenDone);
        rt.Step();
        f.SetText("+50");
        EXPECT_EQ(eventText, "+50");
        EXPECT_TRUE(f.IsAnimating());
        // The fade takes 0.5 s: at 0.45 s it must still be running, and at 0.55 s it must have
        // finished.
        rt.StepSeconds(0.45);
        EXPECT_EQ(done, 0);
        rt.StepSeconds(0.1);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(f.IsAnimating());
        // Stops the test before front() or the last but one colour is read from too short a list.
        ASSERT_GE(colours.size(), 3u);
        for (std::size_t i = 1; i < colours.size(); ++i)
            EXPECT_GE(colours[i].a, colours[i - 1].a) << i;
        // A frame of 1/60 s is 1/30 of the fade. That this is the first colour also shows that
        // setting the text reports none by itself.
        EXPECT_NEAR(colours.front().a, 1.0f / 30, 1e-3f) << "one frame of 0.5 s";
        EXPECT_EQ(colours.back(), Color::red);
        EXPECT_EQ(colours[colours.size() - 2], Color::red) << "the last step and the end";
        EXPECT_EQ(object->activeSelf(), !hideWhenDone);
    }
}

TEST_F(Fading, ItCanStartHiddenAndBeHiddenOrRestartedMidFade) {
    TextColorAnimation& f = Make(true, false);
    rt.Step();
    EXPECT_THAT(colours, ElementsAre(Color::clear)) << "hidden when created";

    f.SetText("1");
    rt.StepSeconds(0.2);
    colours.clear();
    f.HideNow();
    // Runs well past the end of the fade, so a fade that HideNow had failed to stop would add
    // colours or a completion.
    rt.StepSeconds(1.0);
    EXPECT_THAT(colours, ElementsAre(Color::clear));
    EXPECT_EQ(done, 0) << "a stopped fade is not done";

    f.SetText("2");
    // Cleared after SetText so that just the colours reported by Restart are left to check.
    colours.clear();
    f.Restart();
    EXPECT_THAT(colours, ElementsAre(Color::clear)) << "restarted hidden";

    f.hideOnAwake = false;
    f.SetText("3");
    object->SetActive(false);
    // With hideOnAwake off, a restart brings a switched-off object back and drops the fade instead
    // of resuming it.
    f.Restart();
    EXPECT_TRUE(object->activeSelf());
    EXPECT_FALSE(f.IsAnimating());
}

TEST_F(Fading, HiddenObjectsTakeTheTextWithoutFadingAndSwitchingItOffHidesTheObject) {
    TextColorAnimation& f = Make(false, true);
    object->SetActive(false);
    f.SetText("x");
    EXPECT_EQ(eventText, "x");
    // A fade needs frames on an active object, so while hidden the text is passed on and no colour
    // is reported.
    EXPECT_FALSE(f.IsAnimating());
    EXPECT_TRUE(colours.empty());

    object->SetActive(true);
    f.SetEnabled(false);
    EXPECT_FALSE(object->activeSelf());
}

// The label hangs below the named object, and NameAsLabel is given no reference to it, so it has
// to find it there.
struct Labels : TextSetters {
    GameObject& object = GameObject::Create("gold counter");
    SetTextEvent& label =
        GameObject::Create("label", &object.transform()).AddComponent<SetTextEvent>();
    NameAsLabel& name = object.AddComponent<NameAsLabel>();
    std::vector<std::string> shown;
    Labels() {
        label.onTextChange += [this](std::string_view t) { shown.emplace_back(t); };
    }
};

TEST_F(Labels, TheNameIsShownInItsCaseOnceOrEveryFrame) {
    label.stringFormat = "[{0}]";
    // Three frames but two texts: in its default mode the component disables itself after its one
    // update, and the third frame adds nothing.
    rt.Steps(3);
    EXPECT_EQ(object.name(), "Gold Counter");
    EXPECT_EQ(name.label.get(), &label) << "found among the children";
    EXPECT_THAT(shown, ElementsAre("[Gold Counter]", "[Gold Counter]"))
        << "when it starts and in its one frame";
    EXPECT_FALSE(name.enabled());

    shown.clear();
    object.SetName("renamed");
    rt.Steps(2);
    EXPECT_TRUE(shown.empty()) << "Once does not follow renames";

    name.update = NameAsLabel::UpdateType::Always;
    // The single update had switched the component off, so changing the mode alone would not start
    // it again. The name then shows as "renamed", in lower case: following a rename does not apply
    // the case.
    name.SetEnabled(true);
    rt.Steps(2);
    EXPECT_THAT(shown, ElementsAre("[renamed]", "[renamed]"));
    EXPECT_TRUE(name.enabled());
}

TEST_F(Labels, SettingTheTextOrTheCaseRenamesTheObject) {
    rt.Step();
    shown.clear();
    // Both calls act without a step. SetText applies the current case before renaming the object,
    // and SetCase converts the name already there, so each gives one text.
    name.SetText("high score");
    EXPECT_EQ(name.text(), "High Score");
    name.SetCase(StringCaseUtility::StringCases::UPPER);
    EXPECT_EQ(object.name(), "HIGH SCORE");
    EXPECT_THAT(shown, ElementsAre("High Score", "HIGH SCORE"));

    GameObject& bare = GameObject::Create("no label here");
    // Without a label the object still gets its name in the chosen case, and the missing label is
    // no error.
    NameAsLabel& alone = bare.AddComponent<NameAsLabel>();
    rt.Steps(2);
    EXPECT_EQ(bare.name(), "No Label Here");
    EXPECT_FALSE(alone.label);
}

}  // namespace
}  // namespace Quillmere
