/*
 * Drives the save-slot panel from its prefab and checks the outcome in the rows, in the slot files
 * and in the SaveSlots behind them. A test lays down files with WriteSlotFile or makes them by
 * saving, opens the panel with MakePanel, acts through Click or Type, then compares Shown with
 * SlotFiles and NoteOnDisk, which look at the disk themselves. Saving and loading need Boot first,
 * which starts the core and ties the slots to the manager; listing, deleting and note editing do
 * without it. Panel and test share one SaveSlots, so a note set there goes into the panel's next
 * save.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "src/core/Core.h"
#include "src/persistence/SaveGameManager.h"
#include "src/persistence/SaveSlots.h"
#include "src/persistence/SaveSlotsTest.h"
#include "src/persistence/UI_SaveSlot.h"
#include "src/persistence/UI_SaveSlots.h"
#include "tests/support/LocalClock.h"
#include "tests/support/PointerTargets.h"
#include "tests/src/core/CoreFixture.h"
#include "tests/src/persistence/XmlText.h"

namespace Quillmere {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Binary mode keeps line ends as they are stored. A file that cannot be opened reads as an empty
// string, not as an error.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Puts a slot file in place without going through a SaveSlots object, so a test decides its name,
// single key and note. The folder is created first because an ofstream does not create missing
// directories.
void WriteSlotFile(const std::string& name, const std::string& key, const std::string& note) {
    SaveSlots::SlotData data;
    data.Set(key, "c3RvcmVk");
    data.note = note;
    const fs::path folder = SaveSlots::StorageLocation();
    fs::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // panel lists the folder.
    std::ofstream(folder / name, std::ios::binary) << test::Xml(data);
}

// Parses the file afresh, so the answer does not depend on what the panel or store holds in
// memory. Gives nullopt when the text does not read as slot data.
std::optional<std::string> NoteOnDisk(const std::string& name) {
    const auto data =
        test::Read<SaveSlots::SlotData>(ReadText(SaveSlots::StorageLocation() + name));
    return data ? std::optional<std::string>(data->note) : std::nullopt;
}

// Sorted because directory iteration has no fixed order. A folder that does not exist yet counts
// as no files, where the iterator would throw.
std::vector<std::string> SlotFiles() {
    std::vector<std::string> names;
    if (!fs::exists(SaveSlots::StorageLocation())) return names;
    for (const auto& entry : fs::directory_iterator(SaveSlots::StorageLocation()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The real store in a temp data folder, with a save manager and a Core that the tests which save
// or load boot; the panel is built from its prefab on a canvas with an event system. Controls are
// pressed the way the input module presses them.
struct SaveSlotPanelTest : ::testing::Test {
    // Members are built in this order and destroyed in reverse, so the runtime and the folder
    // outlive the manager, core and slots declared after them.
    quill::test::LocalClock clock;
    engine::Runtime rt;
    quill::test::SaveFolder folder;
    SaveGameManager manager;
    Core core;
    SaveSlots slots;
    engine::EventSystem* events = nullptr;
    engine::Canvas* canvas = nullptr;

    // The manager gets its storage and the core its manager before a test can call Boot, and the
    // prefabs are registered before MakePanel looks one up by name.
    SaveSlotPanelTest() {
        manager.secure = folder.Storage();
        core.save = &manager;
        UI_SaveSlots::RegisterPrefabs(rt, slots);
        engine::GameObject& es = engine::GameObject::Create("EventSystem");
        events = &es.AddComponent<engine::EventSystem>();
        es.AddComponent<engine::StandaloneInputModule>();
        engine::GameObject& screen = engine::GameObject::Create("Canvas");
        canvas = &screen.AddComponent<engine::Canvas>();
        screen.AddComponent<engine::GraphicRaycaster>();
    }
    ~SaveSlotPanelTest() override {
        // The destructor body runs before the members are destroyed, so the manager that core.save
        // points to still exists when the core quits.
        if (Core::Instance() == &core) core.OnQuit();
        engine::Application::ResetForTests();
    }

    // A failed ASSERT here leaves only Boot, not the calling test, and the slots then stay without
    // their manager.
    void Boot() {
        core.Initialize();
        ASSERT_TRUE(core.IsInitialized());
        slots.InitializeWith({}, manager);
    }

    // Made shown, as a debug menu would open it.
    UI_SaveSlots& MakePanel() {
        engine::GameObject* go = engine::Object::Instantiate(
            engine::Prefab(UI_SaveSlots::PREFAB_NAME), &canvas->transform());
        EXPECT_NE(go, nullptr);
        return *go->GetComponent<UI_SaveSlots>();
    }

    // Aims at the control's object directly, so it works wherever the layout puts the control.
    // Finding a button by screen position is left to AMouseClickOnARowsButtonReachesThatRow.
    void Click(engine::Component* control) {
        ASSERT_NE(control, nullptr);
        quill::test::Click(control->gameObject(), events);
    }

    // Focuses the field by a click and types into it, a frame per text as the platform delivers.
    void Type(engine::InputField* field, const std::vector<std::string>& texts) {
        Click(field);
        // Gives the focusing click a frame of its own before the first text arrives.
        rt.Step();
        for (const std::string& text : texts) {
            engine::InputSource::TypeText(text);
            rt.Step();
        }
    }

    // Reads the file name and note from the row widgets, not from the slot data. Rows inactive in
    // the hierarchy are skipped, so a hidden panel shows nothing and a surplus row stops counting
    // once it is inactive.
    static std::vector<std::pair<std::string, std::string>> Shown(const UI_SaveSlots& panel) {
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& row : panel.uiSlots) {
            if (!row || !row->gameObject().activeInHierarchy()) continue;
            rows.emplace_back(row->filename->text(), row->textInput->text());
        }
        return rows;
    }
};

// Follows one panel through listing, deleting the middle slot, and hiding and showing again. Rows
// are reused by position: with 2.dat gone, row 1 takes over 3.dat and row 2 is the one left over.
TEST_F(SaveSlotPanelTest, RowsFollowTheSlotFilesAndSurplusRowsAreDestroyed) {
    WriteSlotFile("1.dat", "_secured_", "first");
    WriteSlotFile("2.dat", "_secured_", "second");
    WriteSlotFile("3.dat", "_secured_", "third");
    UI_SaveSlots& panel = MakePanel();
    rt.Step();

    ASSERT_TRUE(panel.prefabSlot);
    EXPECT_FALSE(panel.prefabSlot->gameObject().activeSelf()) << "the template stays hidden";
    using Rows = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(Shown(panel), (Rows{{"1.dat", "first"}, {"2.dat", "second"}, {"3.dat", "third"}}));
    ASSERT_EQ(panel.uiSlots.size(), 3u);
    for (const auto& row : panel.uiSlots) {
        EXPECT_NE(row.get(), panel.prefabSlot.get());
        EXPECT_EQ(row->transform().parent(), panel.slotList.get());
        EXPECT_EQ(row->slot.filename, row->filename->text());
    }
    // Slot ids count from 0 in name order, so 3.dat has id 2.
    EXPECT_EQ(panel.uiSlots[2]->slot.slotID, 2);

    // Held before the click because the panel drops this row from its list; the Ref turns false
    // once the row is destroyed.
    engine::Ref<UI_SaveSlot> last = panel.uiSlots[2];
    Click(panel.uiSlots[1]->delete_);
    EXPECT_THAT(SlotFiles(), ElementsAre("1.dat", "3.dat"));
    // Checked before the next frame: the rows are already right here, while the surplus row's
    // destruction is checked after a step.
    EXPECT_EQ(Shown(panel), (Rows{{"1.dat", "first"}, {"3.dat", "third"}}));
    rt.Step();
    EXPECT_FALSE(last) << "the row beyond the slot count is destroyed";
    EXPECT_EQ(panel.uiSlots[1]->slot.slotID, 1) << "row 1 now names the store's slot 1";

    // Hiding and showing again lists anew: rows are added for new files, none doubled.
    panel.Hide();
    WriteSlotFile("4.dat", "_secured_", "fourth");
    panel.Show();
    EXPECT_EQ(Shown(panel), (Rows{{"1.dat", "first"}, {"3.dat", "third"}, {"4.dat", "fourth"}}));
    // Counts children of the list itself, so a leftover from the deleted row would make it five.
    EXPECT_EQ(panel.slotList->childCount(), 4) << "three rows and the template";
}

// The built layout puts each row's controls where a player can press them on screen.
TEST_F(SaveSlotPanelTest, AMouseClickOnARowsButtonReachesThatRow) {
    WriteSlotFile("1.dat", "_secured_", "first");
    WriteSlotFile("2.dat", "_secured_", "second");
    WriteSlotFile("3.dat", "_secured_", "third");
    UI_SaveSlots& panel = MakePanel();
    rt.Step();
    ASSERT_EQ(panel.uiSlots.size(), 3u);

    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the button: x values
    // of 10 and 30 give 20.
    std::array<engine::Vector3, 4> corners;
    static_cast<engine::RectTransform&>(panel.uiSlots[1]->delete_->transform())
        .GetWorldCorners(corners);
    const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2,
                                 (corners[0].y + corners[2].y) / 2};
    // Move, press and release each get a frame, so the input module meets them as separate events.
    engine::InputSource::MoveMouse(centre);
    rt.Step();
    engine::InputSource::PressMouseButton(0);
    rt.Step();
    engine::InputSource::ReleaseMouseButton(0);
    rt.Step();
    // Only 2.dat may go; a click landing on a neighbouring row would remove 1.dat or 3.dat
    // instead.
    EXPECT_THAT(SlotFiles(), ElementsAre("1.dat", "3.dat"));
}

// Saves twice through the button and once over slot 0, reopening the panel between saves because
// each one hides it.
TEST_F(SaveSlotPanelTest, NewSaveAndSaveOverWriteTheSlotAndHideThePanel) {
    Boot();
    UI_SaveSlots& panel = MakePanel();
    ASSERT_THAT(Shown(panel), IsEmpty());

    slots.SetNote("first run");
    Click(panel.newSave);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    ASSERT_EQ(SlotFiles().size(), 1u);
    // The name is made at save time, so it is read back here and used to recognise the same file
    // after the overwrite.
    const std::string first = SlotFiles()[0];
    const std::string version = engine::Application::version();
    EXPECT_EQ(NoteOnDisk(first), "v" + version + "\nfirst run\n");

    panel.Show();
    ASSERT_EQ(Shown(panel).size(), 1u);
    slots.SetNote("second run");
    Click(panel.newSave);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    ASSERT_EQ(SlotFiles().size(), 2u) << "a new save goes into the next open slot";

    panel.Show();
    slots.SetNote("over the first");
    panel.SaveOver(0);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_EQ(SlotFiles().size(), 2u);
    // The new note stands under the old name while the count stays at two, so the overwrite
    // replaced the file and did not add another.
    EXPECT_EQ(NoteOnDisk(first), "v" + version + "\nover the first\n");

    panel.Show();
    ASSERT_EQ(Shown(panel).size(), 2u);
    // If both saves fall in one second, the later name ends in _2.dat; '.' sorts before '_', so
    // the first file still leads.
    EXPECT_EQ(Shown(panel)[0], std::make_pair(first, "v" + version + "\nover the first\n"));
}

// The edit has to arrive in three places: the file, the row's own copy of the slot and the store's
// list.
TEST_F(SaveSlotPanelTest, AnEditedNoteReachesTheSlotFile) {
    WriteSlotFile("1.dat", "_secured_", "old");
    UI_SaveSlots& panel = MakePanel();
    ASSERT_EQ(panel.uiSlots.size(), 1u);
    UI_SaveSlot& row = *panel.uiSlots[0];

    // Three backspaces clear the three letters of "old", and the final newline submits the text.
    Type(row.textInput, {"\b\b\b", "boss fight", "\n"});
    EXPECT_EQ(NoteOnDisk("1.dat"), "boss fight");
    EXPECT_EQ(row.slot.saveInfo, "boss fight");
    EXPECT_EQ(slots.savegames[0].saveInfo, "boss fight");

    panel.Show();
    EXPECT_EQ(Shown(panel),
              (std::vector<std::pair<std::string, std::string>>{{"1.dat", "boss fight"}}));
}

// SaveSlotsTest is here the component from src/persistence, not a fixture. Its text goes from the
// input into the store and the slot note, and comes back to the label when the slot is loaded.
TEST_F(SaveSlotPanelTest, TheTestTextRoundTripsThroughASlotAndOnlyASuccessfulLoadHides) {
    Boot();
    engine::Ref<SaveSlotsTest> tester;
    {
        // The component's references are filled in while the batch is open, so it is completely
        // wired when the batch ends.
        engine::Runtime::Batch batch(rt);
        engine::GameObject& go = engine::GameObject::Create("Tester", &canvas->transform());
        auto& component = go.AddComponent<SaveSlotsTest>();
        component.label =
            &engine::GameObject::Create("Label", &go.transform()).AddComponent<engine::Text>();
        engine::GameObject& field = engine::GameObject::Create("Input", &go.transform());
        component.input = &field.AddComponent<engine::InputField>();
        component.input->SetTextComponent(
            &engine::GameObject::Create("Text", &field.transform()).AddComponent<engine::Text>());
        component.confirm =
            &engine::GameObject::Create("Confirm", &go.transform()).AddComponent<engine::Button>();
        component.slots = &slots;
        tester = &component;
    }
    Type(tester->input, {"before the boss", "\n"});
    Click(tester->confirm);
    EXPECT_EQ(tester->label->text(), "before the boss");
    EXPECT_EQ(slots.textToNote, "before the boss");

    UI_SaveSlots& panel = MakePanel();
    Click(panel.newSave);
    ASSERT_EQ(SlotFiles().size(), 1u);
    const std::string name = SlotFiles()[0];
    EXPECT_THAT(*NoteOnDisk(name), HasSubstr("\nbefore the boss\n"));
    const auto stored = manager.secure.GetObject<SaveDataWrapper>(SaveSlotsTest::SAVE_KEY, {});
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->data, "before the boss");
    EXPECT_EQ(stored->version, 0);

    // One backspace per character held, 15 for "before the boss", empties the field before the new
    // text.
    Type(tester->input, {std::string(tester->input->text().size(), '\b'), "after", "\n"});
    Click(tester->confirm);
    // This save goes to the store alone. The store now holds "after" and the slot file still
    // "before the boss", so the load below has something to bring back.
    ASSERT_TRUE(manager.SaveGame());
    EXPECT_EQ(manager.secure.GetObject<SaveDataWrapper>(SaveSlotsTest::SAVE_KEY, {})->data, "after")
        << "a later save writes the new text";

    // A slot whose file went away is not loaded: the panel stays for another choice.
    WriteSlotFile("0.dat", "_secured_", "doomed");
    panel.Show();
    ASSERT_EQ(panel.uiSlots.size(), 2u);
    // "0.dat" sorts ahead of the name stamped with the date, so it is row 0 and the saved slot
    // moves to row 1.
    ASSERT_EQ(panel.uiSlots[0]->slot.filename, "0.dat");
    // Removed after the listing, so the row still offers a file that is gone.
    fs::remove(SaveSlots::StorageLocation() + "0.dat");
    Click(panel.uiSlots[0]->load);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(tester->label->text(), "after");

    engine::LogCapture log;  // the restore writes "Loading done"
    Click(panel.uiSlots[1]->load);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_EQ(tester->label->text(), "before the boss");
    EXPECT_TRUE(manager.EnableSaveGame());

    engine::Object::Destroy(&tester->gameObject());
    // The destruction is complete only after a frame; the manager then keeps the key with a null
    // handler.
    rt.Step();
    ASSERT_FALSE(tester);
    ASSERT_EQ(manager.DataHandlers().size(), 1u);
    EXPECT_EQ(manager.DataHandlers()[0].first, SaveSlotsTest::SAVE_KEY);
    EXPECT_EQ(manager.DataHandlers()[0].second, nullptr) << "a destroyed tester is not asked again";
}

}  // namespace
}  // namespace Quillmere
