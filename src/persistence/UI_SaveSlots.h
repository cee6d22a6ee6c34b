#pragma once
// The developer's panel over the save-slot store: one row per slot file, rebuilt whenever the
// panel is shown or a slot is deleted, and buttons for a new save. Saving or loading a slot hides
// the panel (a load only when it succeeded, since Core has reloaded every handler by then).
//
// Rows are copies of a template row (built from the row prefab) placed under slotList; the
// template itself stays hidden. Rows beyond the store's slot count are destroyed.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Runtime;
class Transform;
}  // namespace engine

namespace Quillmere {

class SaveSlots;
class UI_SaveSlot;

class UI_SaveSlots : public engine::Behaviour {
public:
    static constexpr const char* PREFAB_NAME = "UI_SaveSlots";

    engine::Ref<UI_SaveSlot> prefabSlot;
    // The store the panel shows; it must outlive the panel.
    SaveSlots* slots = nullptr;
    engine::Ref<engine::Transform> slotList;
    std::vector<engine::Ref<UI_SaveSlot>> uiSlots;
    engine::Ref<engine::Button> newSave;
    engine::Ref<engine::Button> close;

    // Shows the panel with its rows refreshed, also when it is showing already.
    void Show();
    void Hide();
    // Lists the store's slot files again and makes row i show entry i.
    void Refresh();

    void NewSave();
    void SaveOver(int slotID);
    void LoadSlot(int slotID);
    void DeleteSlot(int slotID);
    void ShareSlot(int slotID);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Builds the panel over `store` on `root`: the new-save and close buttons, and the slot list
    // holding a template row made from the row prefab (which must be registered).
    static void Build(engine::GameObject& root, SaveSlots* store);
    // Registers the row prefab, and the panel prefab over `store`, under their PREFAB_NAMEs. The
    // store must outlive the runtime's panels.
    static void RegisterPrefabs(engine::Runtime& runtime, SaveSlots& store);

private:
    void Present();
    UI_SaveSlot* NewRow();
};

}  // namespace Quillmere
