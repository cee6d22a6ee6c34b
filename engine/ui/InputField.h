#pragma once
// A one-line text entry. Clicking (or selecting) the field focuses it; while focused it takes the
// frame's typed text (Input::inputString) from the frame after it was focused on: characters are
// appended up to characterLimit characters (0: no limit), "\b" deletes the last character (a
// whole UTF-8 sequence), "\n" ends editing. Editing also ends when the field loses the selection
// or is disabled; onEndEdit then gets the text. onValueChanged gets the text once per frame in
// which typing changed it. Other control characters and ill-formed UTF-8 are not taken.
//
// The text shows in textComponent, the placeholder while the text is empty, and a blinking caret
// after the last character while focused.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISubmitHandler,
                   public IUpdateSelectedHandler {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to characterLimit; raises onValueChanged when the text changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    bool readOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* placeholder);

    // Blinks per second; 0 keeps the caret on.
    float caretBlinkRate() const { return caretBlinkRate_; }
    void SetCaretBlinkRate(float rate) { caretBlinkRate_ = rate; }
    float caretWidth() const { return caretWidth_; }
    void SetCaretWidth(float width) { caretWidth_ = width; }
    const Color& caretColor() const { return caretColor_; }
    void SetCaretColor(const Color& color) { caretColor_ = color; }
    // In characters from the start; typing goes at the end, so it is the text's length.
    int caretPosition() const;
    // Focused and in the visible half of the blink.
    bool caretVisible() const;

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    // Appends or deletes by the typed text; false when nothing changed.
    bool Type(std::string_view typed);
    void Assign(std::string_view text, bool notify);
    void UpdateLabel();
    void UpdateCaret();

    std::string text_;
    int characterLimit_ = 0;
    bool readOnly_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Ref<Graphic> caret_;
    float caretBlinkRate_ = 0.85f;
    float caretWidth_ = 1.0f;
    Color caretColor_{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1.0f};

    bool focused_ = false;
    std::int64_t focusFrame_ = -1;
    double blinkStart_ = 0;
};

}  // namespace engine
