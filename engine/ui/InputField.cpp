/*
 * Holds the entered text as UTF-8 and edits it only at its end. Update passes the frame's typed
 * text to Type while the field is focused, whereas text set by code goes through Assign; both
 * refresh the label before raising onValueChanged. ActivateInputField and DeactivateInputField
 * switch the focus that typing and the caret depend on, and LateUpdate places the caret from the
 * label's generated layout.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Lets Type tell a replacement character that was really typed from one that stands for ill-formed
// input.
constexpr std::string_view kReplacementBytes = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The longest prefix of `text` holding at most `limit` characters.
std::size_t PrefixOfCharacters(std::string_view text, int limit) {
    std::size_t i = 0;
    for (int n = 0; n < limit && i < text.size(); ++n)
        Utf8::Next(text, i);
    return i;
}

// Drops the last character: a whole sequence, or a single stray byte.
void EraseLastCharacter(std::string& text) {
    std::size_t end = text.size();
    std::size_t start = end;
    // Steps back over continuation bytes to reach the lead byte. For "a" followed by C3 A9 it
    // passes A9, then takes C3 as well, leaving "a". The text must not be empty, which Type checks
    // before calling.
    while (start > 0 && end - start < 4 &&
           IsContinuation(static_cast<unsigned char>(text[start - 1])))
        --start;
    if (start > 0 && static_cast<unsigned char>(text[start - 1]) >= 0xC0) {
        --start;
    } else if (start == end) {
        --start;
    }
    text.erase(start);
}

double Unscaled() {
    const Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->time().unscaledTime : 0;
}

std::int64_t Frame() {
    const Runtime* rt = Runtime::TryCurrent();
    // With no current Runtime the frame stays 0 and equals focusFrame_ after focusing, so Update
    // takes no typing.
    return rt ? rt->time().frameCount : 0;
}

}  // namespace

void InputField::SetText(std::string_view text) {
    Assign(text, true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    Assign(text, false);
}

void InputField::Assign(std::string_view text, bool notify) {
    // The cut comes before the comparison, so a longer text that shortens to the current one
    // raises no event.
    if (characterLimit_ > 0) text = text.substr(0, PrefixOfCharacters(text, characterLimit_));
    if (text_ == text) return;
    text_.assign(text);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // Passes a copy, because Assign takes a view and would otherwise overwrite the string it reads
    // from. A lower limit that shortens the text raises onValueChanged.
    Assign(std::string(text_), true);
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    UpdateLabel();
}

int InputField::caretPosition() const {
    return static_cast<int>(Utf8::Count(text_));
}

bool InputField::caretVisible() const {
    if (!focused_) return false;
    if (caretBlinkRate_ <= 0) return true;
    const double period = 1.0 / caretBlinkRate_;
    // At 2 blinks per second the period is 0.5 seconds and the caret shows for the first 0.25.
    // Resetting blinkStart_ returns the phase to 0, so the caret is visible right after focusing
    // or typing.
    const double phase = std::fmod(Unscaled() - blinkStart_, period);
    return phase < period * 0.5;
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent_.get()) t->SetText(text_);
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

// The result tells the caller whether a change still has to be shown and announced.
bool InputField::Type(std::string_view typed) {
    bool changed = false;
    std::size_t i = 0;
    while (i < typed.size()) {
        const std::size_t start = i;
        const char32_t c = Utf8::Next(typed, i);
        const std::string_view bytes = typed.substr(start, i - start);
        if (c == U'\b') {
            if (!text_.empty()) {
                EraseLastCharacter(text_);
                changed = true;
            }
            continue;
        }
        if (c == U'\n') {
            // Ending the edit reports pending changes here, so onValueChanged comes before
            // onEndEdit, and returns false so that Update does not report them again. Whatever
            // follows the newline is dropped.
            if (changed) {
                UpdateLabel();
                onValueChanged.Invoke(text_);
                changed = false;
            }
            DeactivateInputField();
            return false;
        }
        if (c < 0x20 || c == 0x7F) continue;
        if (c == Utf8::kReplacement && bytes != kReplacementBytes) continue;
        // Counted anew for each character, so a deletion earlier in the same input makes room:
        // with limit 3, "abc" and a typed backspace and "d" give "abd".
        if (characterLimit_ > 0 && static_cast<int>(Utf8::Count(text_)) >= characterLimit_)
            continue;
        text_.append(bytes);
        changed = true;
    }
    return changed;
}

void InputField::ActivateInputField() {
    // An already focused field is left alone, so a click followed by a selection does not restart
    // the blink or the focus frame.
    if (focused_ || !IsActive() || !IsInteractable()) return;
    focused_ = true;
    // Update skips this frame; otherwise a newline arriving together with the focus would end the
    // edit at once.
    focusFrame_ = Frame();
    blinkStart_ = Unscaled();
    UpdateCaret();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a handler that deactivates the field again does not raise
    // onEndEdit twice.
    focused_ = false;
    UpdateCaret();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    ActivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    // Typing is taken in Update, whichever module runs; the selected object's update only marks
    // the event as handled so that modules do not use it for navigation.
    if (focused_) eventData.Use();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    // A read-only field can be focused but ignores the newline too, so it keeps the focus until it
    // is deselected, disabled or deactivated by code.
    if (!focused_ || readOnly_ || Frame() == focusFrame_) return;
    const std::string& typed = Input::inputString();
    if (typed.empty()) return;
    blinkStart_ = Unscaled();
    if (Type(typed)) {
        UpdateLabel();
        onValueChanged.Invoke(text_);
    }
}

void InputField::LateUpdate() {
    UpdateCaret();
}

void InputField::UpdateCaret() {
    Text* label = textComponent_.get();
    if (!label) return;
    // The caret object is made on first focus as a child of the label, then reused.
    if (!caret_ && focused_) {
        GameObject& go = GameObject::Create("Caret", &label->transform());
        go.SetLayer(label->gameObject().layer());
        auto& rt = go.AddComponent<RectTransform>();
        rt.SetPivot(Vector2(0, 1));
        Graphic& g = go.AddComponent<Graphic>();
        g.SetRaycastTarget(false);
        caret_ = &g;
    }
    Graphic* caret = caret_.get();
    if (!caret) return;
    caret->SetEnabled(caretVisible());
    if (!focused_) return;
    caret->SetColor(caretColor_);
    RectTransform& rt = caret->rectTransform();
    const RectTransform& labelRect = label->rectTransform();
    // Both anchors go to the label's pivot, making it the point from which the caret position is
    // counted.
    rt.SetAnchorMin(labelRect.pivot());
    rt.SetAnchorMax(labelRect.pivot());
    const TextGenerator& gen = label->cachedTextGenerator();
    const float height =
        gen.lines().empty() ? static_cast<float>(label->fontSize()) : gen.lines().back().height;
    // Without generated characters the caret stands at the label's top left corner, and its height
    // falls back to the font size when there are no lines.
    Vector2 at(labelRect.rect().xMin(), labelRect.rect().yMax());
    if (!gen.characters().empty()) at = gen.characters().back().cursorPos;
    rt.SetSizeDelta(Vector2(caretWidth_, height));
    rt.SetAnchoredPosition(at);
}

}  // namespace engine
