#pragma once
// A scene component for trying the save slots by hand: its data in the save game is the text of a
// label, always written at a save, so a restored slot shows on screen what was saved. Confirming
// copies the input field into the label and into the note of the next slot snapshot.

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "src/persistence/AlwaysDirtySaveDataHandler.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace Quillmere {

class ISaveGameManager;
class SaveSlots;

class SaveSlotsTest : public engine::Behaviour, public AlwaysDirtySaveDataHandler {
public:
    static constexpr const char* SAVE_KEY = "TestSaveSlots";

    engine::Ref<engine::Text> label;
    engine::Ref<engine::InputField> input;
    engine::Ref<engine::Button> confirm;
    // The store whose next note the confirmed text becomes; may stay null.
    SaveSlots* slots = nullptr;

    void Confirm();

    // Registers with Core's save-game manager, which loads the label's text at once when its
    // store is open.
    void Awake() override;
    void OnDestroy() override;

    std::string SaveDataKey() const override { return SAVE_KEY; }
    int SaveDataVersion() const override { return 0; }
    // Fresh data is whatever the label shows.
    void CreateNewSaveData() override {}
    std::optional<std::string> GetSaveData() override;
    void LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override;
    void ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) override;

private:
    ISaveGameManager* manager_ = nullptr;
};

}  // namespace Quillmere
