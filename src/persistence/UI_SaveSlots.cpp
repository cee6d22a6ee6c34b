/*
 * Keeps a list of rows in step with a slot store and carries out what the rows and the two bar
 * buttons ask for. Opening the panel leads through Present to Refresh, which rereads the store,
 * matches the number of rows to the slots and hands entry i to row i. Deleting refreshes the open
 * panel, while saving, or a load that succeeds, closes it. The row prefab must be registered
 * before Build runs, since Build makes from it the template that NewRow copies.
 */
#include "src/persistence/UI_SaveSlots.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/util/DevLog.h"
#include "src/persistence/SaveSlots.h"
#include "src/persistence/UI_SaveSlot.h"
#include "engine/ui/RectLayout.h"

namespace Quillmere {
namespace {

constexpr float kBarHeight = 80.0f;

engine::Button& BarButton(engine::GameObject& root, std::string name, std::string_view caption,
                          float xMin, float xMax) {
    engine::GameObject& go = engine::GameObject::Create(std::move(name), &root.transform());
    // Both anchors lie on the panel's top edge, so the offsets alone set the height: from -80 to
    // 0, a strip 80 high just below that edge.
    PlaceRect(go, {xMin, 1.0f}, {xMax, 1.0f}, {0.0f, -kBarHeight}, {0.0f, 0.0f});
    go.AddComponent<engine::Image>();
    auto& button = go.AddComponent<engine::Button>();
    engine::GameObject& text = engine::GameObject::Create("Text", &go.transform());
    PlaceRect(text, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto& label = text.AddComponent<engine::Text>();
    label.SetText(caption);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetColor(engine::Color(0.1f, 0.1f, 0.1f, 1.0f));
    return button;
}

}  // namespace

void UI_SaveSlots::Show() {
    if (!gameObject().activeSelf()) {
        gameObject().SetActive(true);  // OnEnable presents the rows
        return;
    }
    // A panel that is already active gets no OnEnable from being shown, so the rows are brought up
    // to date directly.
    Present();
}

void UI_SaveSlots::Hide() {
    gameObject().SetActive(false);
}

void UI_SaveSlots::Refresh() {
    if (!slots) {
        DevLog::LogError(SaveSlots::LOG_CATEGORY, "The save slot panel has no slot store");
        return;
    }
    slots->RefreshSlotsList();
    const std::size_t count = static_cast<std::size_t>(slots->SlotCount());

    // References to rows destroyed elsewhere are dropped first; otherwise they would count as
    // usable rows and be dereferenced in the loop below.
    std::erase_if(uiSlots, [](const engine::Ref<UI_SaveSlot>& row) { return !row; });
    // Rows are not tied to slots, so the surplus can come off the end. If the first of three slots
    // is deleted, the third row goes and the other two are set up again with the remaining
    // entries.
    while (uiSlots.size() > count) {
        engine::Object::Destroy(&uiSlots.back()->gameObject());
        uiSlots.pop_back();
    }
    while (uiSlots.size() < count) {
        UI_SaveSlot* row = NewRow();
        // Without a usable template the list stays shorter than the store. The loop below runs
        // over the rows, not the slots, so it still ends in time.
        if (!row) break;
        uiSlots.emplace_back(row);
    }

    for (std::size_t i = 0; i < uiSlots.size(); ++i) {
        UI_SaveSlot& row = *uiSlots[i];
        row.Setup(*this, slots->savegames[i]);
        // Each row is moved down by its index times its height: with rows 80 high, row 2 lands at
        // -160. The horizontal position is kept.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&row.transform()))
            rect->SetAnchoredPosition(
                {rect->anchoredPosition().x, -static_cast<float>(i) * rect->rect().height});
    }
}

void UI_SaveSlots::NewSave() {
    if (!slots) return;
    slots->SaveSlotData(slots->NextOpenSlot(), true);
    // No refresh is needed after saving, because the next Show enables the panel again and
    // OnEnable rereads the store.
    Hide();
}

void UI_SaveSlots::SaveOver(int slotID) {
    if (!slots) return;
    slots->SaveSlotData(slotID, true);
    Hide();
}

void UI_SaveSlots::LoadSlot(int slotID) {
    if (!slots) return;
    // A failed load leaves the panel open, so another slot can be chosen.
    if (slots->LoadSlotData(slotID, true)) Hide();
}

void UI_SaveSlots::DeleteSlot(int slotID) {
    if (!slots) return;
    slots->DeleteSlot(slotID);
    Refresh();
}

void UI_SaveSlots::ShareSlot(int slotID) {
    if (!slots) return;
    if (!slots->ShareSlotData(slotID))
        DevLog::LogWarning(SaveSlots::LOG_CATEGORY, "Could not read SaveSlot file");
}

void UI_SaveSlots::Awake() {
    if (newSave) newSave->onClick.AddListener(this, &UI_SaveSlots::NewSave);
    if (close) close->onClick.AddListener(this, &UI_SaveSlots::Hide);
}

void UI_SaveSlots::OnEnable() {
    Present();
}

void UI_SaveSlots::OnDestroy() {
    if (newSave) newSave->onClick.RemoveListener(this, &UI_SaveSlots::NewSave);
    if (close) close->onClick.RemoveListener(this, &UI_SaveSlots::Hide);
}

void UI_SaveSlots::Present() {
    // The template is itself a child of the slot list but not one of uiSlots, so it is switched
    // off to keep it from showing as an extra row.
    if (prefabSlot) prefabSlot->gameObject().SetActive(false);
    Refresh();
}

UI_SaveSlot* UI_SaveSlots::NewRow() {
    if (!prefabSlot || !slotList) {
        DevLog::LogError(SaveSlots::LOG_CATEGORY, "The save slot panel has no row template");
        return nullptr;
    }
    engine::GameObject* copy = engine::Object::Instantiate(prefabSlot->gameObject(), slotList);
    if (!copy) return nullptr;
    UI_SaveSlot* row = copy->GetComponent<UI_SaveSlot>();
    if (!row) {
        DevLog::LogError(SaveSlots::LOG_CATEGORY, "The save slot row template has no UI_SaveSlot");
        engine::Object::Destroy(copy);
    }
    // Null when the component was missing, in which case the copy has just been given up for
    // destruction; Refresh then stops adding rows.
    return row;
}

void UI_SaveSlots::Build(engine::GameObject& root, SaveSlots* store) {
    PlaceRect(root, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    root.AddComponent<engine::Image>().SetColor(engine::Color(0.9f, 0.9f, 0.9f, 0.95f));
    auto& panel = root.AddComponent<UI_SaveSlots>();
    panel.slots = store;
    panel.newSave = &BarButton(root, "NewSave", "New save", 0.0f, 0.5f);
    panel.close = &BarButton(root, "Close", "Close", 0.5f, 1.0f);

    engine::GameObject& list = engine::GameObject::Create("SlotList", &root.transform());
    // The list fills the panel except for the top 80 units, which the offset of -kBarHeight leaves
    // to the buttons.
    panel.slotList = &PlaceRect(list, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, -kBarHeight});

    engine::GameObject* row =
        engine::Object::Instantiate(engine::Prefab(UI_SaveSlot::PREFAB_NAME), panel.slotList);
    // Checked while building, so a missing row prefab stops the panel here instead of leaving it
    // with no template for its rows.
    if (!row || !row->GetComponent<UI_SaveSlot>())
        throw std::logic_error(std::string("The save slot panel needs the row prefab '") +
                               UI_SaveSlot::PREFAB_NAME + "' registered");
    panel.prefabSlot = row->GetComponent<UI_SaveSlot>();
}

void UI_SaveSlots::RegisterPrefabs(engine::Runtime& runtime, SaveSlots& store) {
    runtime.RegisterPrefab(UI_SaveSlot::PREFAB_NAME, &UI_SaveSlot::Build);
    // The store is captured by reference and its address ends up in each panel built, so it must
    // outlive both the registration and those panels.
    runtime.RegisterPrefab(PREFAB_NAME,
                           [&store](engine::GameObject& root) { Build(root, &store); });
}

}  // namespace Quillmere
