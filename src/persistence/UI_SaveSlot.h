#pragma once
// One row of the save-slot panel: a slot file's name, its note in a field the developer can edit,
// and buttons that load, delete and share that slot through the panel. The panel copies rows from
// a template built by Build; the buttons and the note field are wired when the row wakes.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "src/persistence/SaveSlots.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace Quillmere {

class UI_SaveSlots;

class UI_SaveSlot : public engine::Behaviour {
public:
    static constexpr const char* PREFAB_NAME = "UI_SaveSlot";
    static constexpr float ROW_HEIGHT = 80.0f;

    engine::Ref<engine::Text> filename;
    engine::Ref<engine::InputField> textInput;
    engine::Ref<engine::Button> load;
    // `delete` is taken by the language.
    engine::Ref<engine::Button> delete_;
    engine::Ref<engine::Button> share;
    SaveSlots::SaveSlotInspector slot;
    engine::Ref<UI_SaveSlots> controller;

    // Shows the entry's file name and note and makes the row visible.
    void Setup(UI_SaveSlots& panel, const SaveSlots::SaveSlotInspector& entry);

    void Load();
    void Delete();
    void Share();
    // The edited note goes into the row's entry and into the slot's file.
    void OnNoteEdited(const std::string& text);

    void Awake() override;
    void OnDestroy() override;

    // Builds a row on `root`: the file name label, the note field, and the load, delete and share
    // buttons, each with its caption.
    static void Build(engine::GameObject& root);
};

}  // namespace Quillmere
