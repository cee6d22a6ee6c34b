#include "src/persistence/SaveSlotsTest.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/core/Core.h"
#include "src/util/DevLog.h"
#include "src/persistence/SaveSlots.h"

namespace Quillmere {

void SaveSlotsTest::Confirm() {
    if (!input) return;
    const std::string text = input->text();
    if (label) label->SetText(text);
    if (slots) slots->SetNote(text);
}

void SaveSlotsTest::Awake() {
    if (confirm) confirm->onClick.AddListener(this, &SaveSlotsTest::Confirm);
    Core* core = Core::Instance();
    if (!core || !core->save) {
        DevLog::LogWarning(SaveSlots::LOG_CATEGORY,
                           "No save-game manager; the test text is not saved");
        return;
    }
    manager_ = core->save;
    manager_->RegisterSaveGameHandler(*this);
}

void SaveSlotsTest::OnDestroy() {
    if (confirm) confirm->onClick.RemoveListener(this, &SaveSlotsTest::Confirm);
    // The manager may be gone with Core; one still in Core's hands must forget this handler
    // before it dies.
    const Core* core = Core::Instance();
    if (manager_ && core && core->save == manager_) manager_->UnregisterSaveGameHandler(*this);
    manager_ = nullptr;
}

std::optional<std::string> SaveSlotsTest::GetSaveData() {
    if (!label) return std::nullopt;
    return label->text();
}

// A restore of a snapshot that holds no text for this key empties the label rather than leaving
// text on screen that the snapshot never had.
void SaveSlotsTest::LoadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) {
    if (label) label->SetText(loaded && loaded->data ? *loaded->data : std::string());
}

void SaveSlotsTest::ReloadSaveDataWrapper(const std::optional<SaveDataWrapper>& loaded) {
    LoadSaveDataWrapper(loaded);
}

}  // namespace Quillmere
