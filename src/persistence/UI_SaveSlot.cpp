/*
 * Builds a save-slot row and links its controls to the panel. Build makes the controls, Awake
 * attaches the listeners, and Setup gives the row its panel and entry, again on each refresh,
 * because rows are reused for other slots. Button clicks pass the entry's slot number to the
 * panel, while an edited note goes straight to the panel's store.
 */
#include "src/persistence/UI_SaveSlot.h"

#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/persistence/UI_SaveSlots.h"
#include "engine/ui/RectLayout.h"

namespace Quillmere {
namespace {

// A child filling the horizontal band [xMin, xMax] of its parent, over the parent's full height.
engine::GameObject& Band(engine::GameObject& parent, std::string name, float xMin, float xMax) {
    engine::GameObject& go = engine::GameObject::Create(std::move(name), &parent.transform());
    PlaceRect(go, {xMin, 0.0f}, {xMax, 1.0f});
    return go;
}

engine::Text& Label(engine::GameObject& parent, std::string name, std::string_view text) {
    engine::Text& label = Band(parent, std::move(name), 0.0f, 1.0f).AddComponent<engine::Text>();
    label.SetText(text);
    label.SetAlignment(engine::TextAnchor::MiddleLeft);
    label.SetColor(engine::Color(0.1f, 0.1f, 0.1f, 1.0f));
    return label;
}

// The button and its image sit on the band itself and the caption on a child. Label aligns text to
// the left, so the alignment is set again here to centre the caption.
engine::Button& CaptionedButton(engine::GameObject& row, std::string name, std::string_view caption,
                                float xMin, float xMax) {
    engine::GameObject& go = Band(row, std::move(name), xMin, xMax);
    go.AddComponent<engine::Image>();
    auto& button = go.AddComponent<engine::Button>();
    Label(go, "Text", caption).SetAlignment(engine::TextAnchor::MiddleCenter);
    return button;
}

}  // namespace

void UI_SaveSlot::Setup(UI_SaveSlots& panel, const SaveSlots::SaveSlotInspector& entry) {
    controller = &panel;
    // The row keeps its own copy of the entry, so later clicks do not depend on the store's list,
    // which a refresh may rebuild.
    slot = entry;
    if (filename) filename->SetText(entry.filename);
    if (textInput) textInput->SetTextWithoutNotify(entry.saveInfo);
    // The template is switched off before rows are copied from it, so the row is switched on here,
    // after its panel and entry are set.
    gameObject().SetActive(true);
}

void UI_SaveSlot::Load() {
    if (controller) controller->LoadSlot(slot.slotID);
}

// The panel refreshes its rows within this call, so on return this row may show another slot or be
// due for destruction. Use no members after it.
void UI_SaveSlot::Delete() {
    if (controller) controller->DeleteSlot(slot.slotID);
}

void UI_SaveSlot::Share() {
    if (controller) controller->ShareSlot(slot.slotID);
}

void UI_SaveSlot::OnNoteEdited(const std::string& text) {
    slot.saveInfo = text;
    if (controller && controller->slots) controller->slots->ReplaceNoteInfo(slot.slotID, text);
}

void UI_SaveSlot::Awake() {
    if (load) load->onClick.AddListener(this, &UI_SaveSlot::Load);
    if (delete_) delete_->onClick.AddListener(this, &UI_SaveSlot::Delete);
    if (share) share->onClick.AddListener(this, &UI_SaveSlot::Share);
    if (textInput) textInput->onEndEdit.AddListener(this, &UI_SaveSlot::OnNoteEdited);
}

// Mirrors Awake pair by pair: a listener added there needs its removal here, with the same object
// and method, or the control could call a destroyed row.
void UI_SaveSlot::OnDestroy() {
    if (load) load->onClick.RemoveListener(this, &UI_SaveSlot::Load);
    if (delete_) delete_->onClick.RemoveListener(this, &UI_SaveSlot::Delete);
    if (share) share->onClick.RemoveListener(this, &UI_SaveSlot::Share);
    if (textInput) textInput->onEndEdit.RemoveListener(this, &UI_SaveSlot::OnNoteEdited);
}

void UI_SaveSlot::Build(engine::GameObject& root) {
    // Rows hang from the top of the list and span its width; the panel stacks them downwards.
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0.0f, 1.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    // With the pivot on the top edge, the anchored position places the row's top, so the panel can
    // put row i at minus i times the height.
    rect.SetPivot({0.5f, 1.0f});
    // The size is added to the anchors' span: 0 keeps the list's full width, and as both anchors
    // share one height, ROW_HEIGHT is the whole height.
    rect.SetSizeDelta({0.0f, ROW_HEIGHT});
    rect.SetAnchoredPosition({0.0f, 0.0f});

    auto& row = root.AddComponent<UI_SaveSlot>();
    // The bands share out the row's width from 0 to 1: 0.35 for the name, 0.35 for the note and
    // 0.1 for each of the three buttons. A new control needs these limits moved.
    row.filename = &Label(Band(root, "Filename", 0.0f, 0.35f), "Text", "");

    engine::GameObject& note = Band(root, "Note", 0.35f, 0.7f);
    note.AddComponent<engine::Image>();
    auto& field = note.AddComponent<engine::InputField>();
    field.SetTextComponent(&Label(note, "Text", ""));
    engine::Text& hint = Label(note, "Placeholder", "Note");
    hint.SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    field.SetPlaceholder(&hint);
    row.textInput = &field;

    row.load = &CaptionedButton(root, "Load", "Load", 0.7f, 0.8f);
    row.delete_ = &CaptionedButton(root, "Delete", "Delete", 0.8f, 0.9f);
    row.share = &CaptionedButton(root, "Share", "Share", 0.9f, 1.0f);
}

}  // namespace Quillmere
