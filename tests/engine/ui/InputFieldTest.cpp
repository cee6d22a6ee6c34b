/*
 * Types into an input field inside a running engine and checks its text, caret, focus and events.
 * Characters are queued on InputSource and reach the field when the runtime steps; listeners
 * record change and end-of-edit events in two vectors. The field must first gain focus, by a click
 * that selects it or by ActivateInputField, and typing before that is dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "tests/support/PointerTargets.h"

namespace engine {
namespace {

class Typing : public ::testing::Test {
protected:
    void SetUp() override {
        field.SetTextComponent(&label);
        field.SetPlaceholder(&placeholder);
        field.onValueChanged += [this](const std::string& t) { values.push_back(t); };
        field.onEndEdit += [this](const std::string& t) { ended.push_back(t); };
    }
    void Focus() { quill::test::Click(go, &events); }
    // Text passed in one call is handled in one step, so it forms one batch for the change event.
    void Type(std::string_view text) {
        InputSource::TypeText(text);
        rt.Step();
    }

    // Before the runtime: tearing the scene down ends the edit, which the listeners record.
    std::vector<std::string> values;
    std::vector<std::string> ended;
    // Members are built in declaration order, so the runtime exists before the initialisers below
    // create objects in it.
    Runtime rt;
    EventSystem& events = GameObject::Create("events").AddComponent<EventSystem>();
    Canvas& canvas = GameObject::Create("canvas").AddComponent<Canvas>();
    GameObject& go = GameObject::Create("field", &canvas.transform());
    Image& background = go.AddComponent<Image>();
    InputField& field = go.AddComponent<InputField>();
    Text& label = GameObject::Create("label", &go.transform()).AddComponent<Text>();
    Text& placeholder = GameObject::Create("hint", &go.transform()).AddComponent<Text>();
};

using Strings = std::vector<std::string>;

TEST_F(Typing, AClickFocusesAndTypingAppendsAndDeletesWholeCharacters) {
    Type("ignored");
    EXPECT_EQ(field.text(), "");
    Focus();
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(events.currentSelectedGameObject(), &go);

    Type("h\xC3\xA9");                     // hé
    Type("\xE6\x97\xA5\xF0\x9F\x98\x80");  // 日, then an emoji outside the basic plane
    EXPECT_EQ(field.text(), "h\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80");
    // The caret counts characters, not bytes: these four take 1, 2, 3 and 4 bytes.
    EXPECT_EQ(field.caretPosition(), 4);
    EXPECT_EQ(label.text(), field.text());
    EXPECT_FALSE(placeholder.enabled());

    Type("\b");
    EXPECT_EQ(field.text(), "h\xC3\xA9\xE6\x97\xA5");
    Type("\b\b");
    EXPECT_EQ(field.text(), "h");
    // The first backspace removes the h and the second finds nothing to delete, which must not
    // raise another change event.
    Type("\b\b");
    EXPECT_EQ(field.text(), "");
    EXPECT_TRUE(placeholder.enabled());
    // Changes are reported once per step, not per character: the double backspace goes straight
    // from three characters to "h".
    EXPECT_EQ(values, (Strings{"h\xC3\xA9", "h\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80",
                               "h\xC3\xA9\xE6\x97\xA5", "h", ""}));
}

TEST_F(Typing, TheLimitCountsCharactersAndControlsAndBrokenBytesAreNotTaken) {
    field.SetCharacterLimit(3);
    Focus();
    // Tab, the control character, the invalid byte and the lone lead byte are all dropped, leaving
    // room for two more characters.
    Type("a\t\x01\xFF\xC3");
    EXPECT_EQ(field.text(), "a");
    Type(
        "\xC3\xBC"
        "bcd");
    EXPECT_EQ(field.text(),
              "a\xC3\xBC"
              "b");
    // Lowering the limit cuts the existing text at once, by whole characters.
    field.SetCharacterLimit(2);
    EXPECT_EQ(field.text(), "a\xC3\xBC");
}

TEST_F(Typing, ReturnOrLosingTheSelectionEndsEditing) {
    Focus();
    // The newline ends the edit, and the rest of the same batch is discarded.
    Type("ok\nlater");
    EXPECT_EQ(field.text(), "ok");
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, (Strings{"ok"}));
    Type("more");
    EXPECT_EQ(field.text(), "ok");

    // Reactivating keeps the old text, and new typing goes after it.
    field.ActivateInputField();
    rt.Step();
    Type("!");
    // Clearing the selection ends the edit immediately, with no step in between.
    events.SetSelectedGameObject(nullptr);
    EXPECT_EQ(ended, (Strings{"ok", "ok!"}));
    EXPECT_FALSE(field.caretVisible());
}

TEST_F(Typing, TheCaretBlinksWhileFocused) {
    // Two blinks a second give a 0.5 second cycle, shown for the first half. At 0.3 seconds the
    // caret is hidden; at 0.55 the next cycle has begun and it shows again.
    field.SetCaretBlinkRate(2);
    Focus();
    rt.Step();
    EXPECT_TRUE(field.caretVisible());
    rt.StepSeconds(0.3);
    EXPECT_FALSE(field.caretVisible());
    rt.StepSeconds(0.25);
    EXPECT_TRUE(field.caretVisible());
}

}  // namespace
}  // namespace engine
