/*
 * Exercises SaveSlots on real files: listing, snapshots, notes, deleting, sharing and restoring,
 * without any panel. A snapshot saves the game through the manager and copies the stored slot text
 * into a file; a restore writes that text back and has the manager reload, which hands it to the
 * progress handler. Tests change progress.text between these steps and check the handler, the slot
 * files, PlayerPrefs and the store's current slot. Saving and loading need Boot and then
 * InitializeWith, while listing, notes and deleting work on the files alone.
 */
#include "src/persistence/SaveSlots.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/core/Core.h"
#include "src/persistence/SaveGameManager.h"
#include "src/util/DateTime.h"
#include "tests/support/LocalClock.h"
#include "tests/src/core/CoreFixture.h"
#include "tests/src/persistence/XmlText.h"

namespace Quillmere {
namespace {

namespace fs = std::filesystem;
using quill::test::SaveFolder;
using quill::test::TextHandler;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using SlotData = SaveSlots::SlotData;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Read as binary because the tests compare whole files, including the byte order mark and line
// ends. A missing file reads as an empty string.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates the parent folder first, as an ofstream would not, and closes the file at the end of the
// statement so that it can be listed at once.
void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Builds slot text with the same SlotData writer that test::Xml uses elsewhere, so it serves both
// as input for a listing and as the expected content of a file.
std::string SlotXml(const Pairs& pairs, const std::string& note) {
    SlotData data;
    for (const auto& [k, v] : pairs)
        data.Set(k, v);
    data.note = note;
    return test::Xml(data);
}

// Names folders as well as files, in sorted order since directory iteration has none. A missing
// folder gives an empty list.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A real store in a temp folder, opened by a manager with one handler, and a Core to restart.
struct SaveSlotsTest : ::testing::Test {
    // Members are destroyed in reverse order, so the runtime and the folder outlast the manager
    // and the core that work on them.
    quill::test::LocalClock clock;
    engine::Runtime rt;
    SaveFolder folder;
    SaveGameManager manager;
    // Stands in for the game state: its text is what a save stores under "Progress" and what a
    // reload sets again, and calls records what the manager asked of it.
    TextHandler progress{"Progress"};
    Core core;

    // Storage and handler are in place before Boot starts the core. Each test makes its own
    // SaveSlots, so its list starts out empty.
    SaveSlotsTest() {
        manager.secure = folder.Storage();
        manager.RegisterSaveGameHandler(progress);
        core.save = &manager;
    }
    ~SaveSlotsTest() override {
        if (Core::Instance() == &core) core.OnQuit();
        engine::Application::ResetForTests();
    }

    void Boot() {
        core.Initialize();
        ASSERT_TRUE(core.IsInitialized());
    }
    static fs::path Folder() { return SaveSlots::StorageLocation(); }
    // Opens a second storage on the same folder, so the answer is what was really stored and not
    // what the manager still holds in memory. Gives nullopt when there is no "Progress" entry.
    std::optional<std::string> ProgressOnDisk() const {
        SecureStorage stored = folder.Storage();
        stored.Initialize();
        const auto wrapper = stored.GetObject<SaveDataWrapper>("Progress", std::nullopt);
        return wrapper ? wrapper->data : std::nullopt;
    }
};

// Each kind of unreadable content takes a turn as 2.dat between two good files, and the listing
// has to pass over it without losing its neighbours.
TEST_F(SaveSlotsTest, ListingKeepsTheFilesThatReadAsSnapshotsInNameOrder) {
    const std::vector<std::pair<std::string, std::string>> unreadable = {
        {"garbage", "not a slot file"},
        {"empty", ""},
        {"another root", test::Xml(SecureStorage::Dictionary())},
        {"cut short", "<SlotData><item><key>"},
    };
    for (const auto& [what, content] : unreadable) {
        SCOPED_TRACE(what);
        // Starts every case from an empty folder, so nothing is left over from the one before.
        fs::remove_all(Folder());
        // Written before 1.dat, so a list in order of writing would come out wrong.
        WriteText(Folder() / "3.dat", SlotXml({{"k", "three"}}, "third"));
        WriteText(Folder() / "1.dat", SlotXml({{"k", "one"}}, "first"));
        WriteText(Folder() / "2.dat", content);
        // Readable content under the wrong extension; the folder made below has the right
        // extension but is not a file. Neither may be listed.
        WriteText(Folder() / "0.txt", SlotXml({}, "not a slot name"));
        fs::create_directories(Folder() / "4.dat");

        SaveSlots slots;
        slots.RefreshSlotsList();
        ASSERT_EQ(slots.SlotCount(), 2);
        EXPECT_EQ(slots.savegames[0].slotID, 0);
        EXPECT_EQ(slots.savegames[0].filename, "1.dat");
        EXPECT_EQ(slots.savegames[0].saveInfo, "first");
        // Ids are positions in the list, not numbers taken from the names: 3.dat gets id 1 because
        // 2.dat was passed over.
        EXPECT_EQ(slots.savegames[1].slotID, 1);
        EXPECT_EQ(slots.savegames[1].filename, "3.dat");
        EXPECT_EQ(slots.savegames[1].saveInfo, "third");
        EXPECT_THAT(slots.saveFileNames, ElementsAre("1.dat", "3.dat"));
        EXPECT_EQ(slots.NextOpenSlot(), 2);
    }

    SaveSlots slots;
    EXPECT_EQ(slots.NextOpenSlot(), 0);
    // With ids 0 and 2 taken the answer is 1; counting entries would give 2, which is in use.
    slots.savegames = {{0, "", "a"}, {2, "", "c"}};
    EXPECT_EQ(slots.NextOpenSlot(), 1) << "the first gap";
}

// Pins down the file name, the exact text of the file and the list entry after a first save.
TEST_F(SaveSlotsTest, ASnapshotFileHoldsTheStoredSlotTextUnderItsKeyAndTheNote) {
    Boot();
    progress.text = "wave 3";
    SaveSlots slots;
    slots.InitializeWith({}, manager);
    slots.SetNote("before the boss");
    // The clock may tick during the save, so the stamp is only held between two readings. Twelve
    // digits of fixed width compare as text just as they do in time.
    const std::string before = DateTime::Now().ToString("yyMMddHHmmss");
    ASSERT_TRUE(slots.SaveSlotData(0, false));
    const std::string after = DateTime::Now().ToString("yyMMddHHmmss");

    ASSERT_EQ(slots.saveFileNames.size(), 1u);
    const std::string name = slots.saveFileNames[0];
    const std::string version = engine::Application::version();
    std::smatch match;
    // Splits a name such as 200101000000_1.0.dat into the stamp 200101000000 and the version 1.0.
    ASSERT_TRUE(std::regex_match(name, match, std::regex(R"((\d{12})_(.*)\.dat)"))) << name;
    EXPECT_GE(match[1].str(), before);
    EXPECT_LE(match[1].str(), after);
    EXPECT_EQ(match[2].str(), version);

    // The reset to the first slot and the save with backup leave the data in slot 1.
    ASSERT_EQ(SaveFolder::CurrentSlot(), 1);
    // Slot 1 of the store is kept under "_secured__1" and slot 0 under "_secured_". The snapshot
    // must carry this text unchanged.
    const std::string slotText = engine::PlayerPrefs::GetString("_secured__1", "");
    ASSERT_FALSE(slotText.empty());
    const std::string note = "v" + version + "\nbefore the boss\n";
    // Comparing the whole text also fixes the byte order mark, the tabs, the plain newlines and
    // the missing newline at the end.
    EXPECT_EQ(ReadText(Folder() / name), test::kBom +
                                             "<SlotData>\n"
                                             "\t<item>\n"
                                             "\t\t<key>\n"
                                             "\t\t\t<string>_secured__1</string>\n"
                                             "\t\t</key>\n"
                                             "\t\t<value>\n"
                                             "\t\t\t<string>" +
                                             slotText +
                                             "</string>\n"
                                             "\t\t</value>\n"
                                             "\t</item>\n"
                                             "\t<info>" +
                                             note +
                                             "</info>\n"
                                             "</SlotData>");
    ASSERT_EQ(slots.SlotCount(), 1);
    EXPECT_EQ(slots.savegames[0].saveInfo, note);
    EXPECT_EQ(slots.savegames[0].filename, name);

    slots.SetNote("");
    ASSERT_TRUE(slots.SaveSlotData(0, true));
    // A new SaveSlots knows only what is on disk, so this shows that the note reached the file and
    // that the overwrite left a single one.
    SaveSlots listed;
    listed.RefreshSlotsList();
    ASSERT_EQ(listed.SlotCount(), 1);
    EXPECT_EQ(listed.savegames[0].saveInfo, "v" + version + "\nUpdate this using SetNote\n");
}

// A name that is already taken gets a number appended, so that the older file is not overwritten.
TEST_F(SaveSlotsTest, ASnapshotInASecondThatAlreadyHasAFileKeepsBoth) {
    Boot();
    // Every name the snapshot may get in the next seconds is taken.
    const DateTime now = DateTime::Now();
    const std::string version = engine::Application::version();
    std::vector<std::string> stems;
    // Covers this second and the next two, so the plain name is still taken if the clock ticks
    // before the save.
    for (int s = 0; s < 3; ++s) {
        stems.push_back(now.AddSeconds(s).ToString("yyMMddHHmmss") + "_" + version);
        WriteText(Folder() / (stems.back() + ".dat"), SlotXml({{"k", "old"}}, "kept"));
    }
    SaveSlots slots;
    slots.InitializeWith({}, manager);
    slots.RefreshSlotsList();
    ASSERT_EQ(slots.NextOpenSlot(), 3);
    ASSERT_TRUE(slots.SaveSlotData(slots.NextOpenSlot(), false));

    ASSERT_EQ(slots.saveFileNames.size(), 4u);
    // The new entry is last in the list even where its name would sort earlier: stems[0] +
    // "_2.dat" comes before stems[1] + ".dat" by name.
    const std::string added = slots.saveFileNames[3];
    // Which stem is used depends on the second in which the save ran, so each of the three is
    // accepted.
    EXPECT_TRUE(added == stems[0] + "_2.dat" || added == stems[1] + "_2.dat" ||
                added == stems[2] + "_2.dat")
        << added;
    for (const std::string& stem : stems)
        EXPECT_EQ(ReadText(Folder() / (stem + ".dat")), SlotXml({{"k", "old"}}, "kept"));
    EXPECT_EQ(slots.savegames.back().slotID, 3);
    EXPECT_EQ(slots.savegames.back().filename, added);
}

// Runs the same save on slot 0 with and without the overwrite flag; progress and note change in
// between, so a replaced file would differ from the first.
TEST_F(SaveSlotsTest, AnExistingSlotIsReplacedOnlyWhenOverwriteIsAsked) {
    Boot();
    progress.text = "wave 3";
    SaveSlots slots;
    slots.InitializeWith({}, manager);
    // Overwrite is allowed on a slot that does not exist yet and simply creates it.
    ASSERT_TRUE(slots.SaveSlotData(0, true));
    const fs::path file = Folder() / slots.saveFileNames[0];
    const std::string first = ReadText(file);

    progress.text = "wave 9";
    slots.SetNote("second try");
    // A refusal returns false, leaves the file as it was and adds no second file.
    EXPECT_FALSE(slots.SaveSlotData(0, false));
    EXPECT_EQ(ReadText(file), first);
    EXPECT_THAT(FilesIn(Folder()), ElementsAre(slots.saveFileNames[0]));

    ASSERT_TRUE(slots.SaveSlotData(0, true));
    // Read through the path taken before the overwrite, so the slot keeps its file name when its
    // content is replaced.
    EXPECT_NE(ReadText(file), first);
    EXPECT_THAT(FilesIn(Folder()), ElementsAre(slots.saveFileNames[0]));
    // One entry per slot, so a new save does not land on the overwritten one.
    ASSERT_EQ(slots.SlotCount(), 1);
    EXPECT_EQ(slots.savegames[0].saveInfo, "v" + engine::Application::version() + "\nsecond try\n");
    EXPECT_EQ(slots.NextOpenSlot(), 1);
}

// An unchanged note must leave the file alone, and a changed one must keep the file's other items.
TEST_F(SaveSlotsTest, ANoteIsRewrittenOnlyWhenItChanges) {
    const fs::path file = Folder() / "200101000000_1.0.dat";
    const Pairs items = {{"_secured_", "c3RvcmVk"}, {"other", "x"}};
    WriteText(file, SlotXml(items, "old note"));
    // A day in the past makes a rewrite visible in the file time, which could otherwise fall on
    // the same moment.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(file, old);

    SaveSlots slots;  // notes need no stores
    slots.RefreshSlotsList();
    slots.ReplaceNoteInfo(0, "old note");
    EXPECT_EQ(fs::last_write_time(file), old);
    EXPECT_EQ(ReadText(file), SlotXml(items, "old note"));

    // The ampersand has to be escaped in the XML, and both items must still be there beside the
    // new note.
    slots.ReplaceNoteInfo(0, "new & improved");
    EXPECT_EQ(ReadText(file), SlotXml(items, "new & improved"));
    EXPECT_EQ(slots.savegames[0].saveInfo, "new & improved");
    EXPECT_THAT(FilesIn(Folder()), ElementsAre("200101000000_1.0.dat"));

    // Only slot 0 exists, so id 1 is ignored and no file is created for it.
    slots.ReplaceNoteInfo(1, "no such slot");
    EXPECT_THAT(FilesIn(Folder()), ElementsAre("200101000000_1.0.dat"));
}

// Deleting and sharing go by the ids of the last listing, which stay as they are until
// RefreshSlotsList runs again.
TEST_F(SaveSlotsTest, DeletingRemovesTheSlotFileAndSharingSeesItGone) {
    WriteText(Folder() / "a.dat", SlotXml({{"k", "a"}}, "a"));
    WriteText(Folder() / "b.dat", SlotXml({{"k", "b"}}, "b"));
    SaveSlots slots;
    slots.RefreshSlotsList();
    ASSERT_EQ(slots.SlotCount(), 2);
    EXPECT_TRUE(slots.ShareSlotData(0));

    slots.DeleteSlot(0);
    EXPECT_FALSE(slots.ShareSlotData(0));
    EXPECT_THAT(FilesIn(Folder()), ElementsAre("b.dat"));
    // A second delete of slot 0 must not fall on b.dat, which keeps id 1 until the refresh. Id 7
    // was never listed and is ignored.
    slots.DeleteSlot(0);
    slots.DeleteSlot(7);
    EXPECT_FALSE(slots.ShareSlotData(7));

    slots.RefreshSlotsList();
    ASSERT_EQ(slots.SlotCount(), 1);
    EXPECT_EQ(slots.savegames[0].filename, "b.dat");
}

// Takes a snapshot at "wave 3", plays on to "wave 10", restores, and then saves again to show that
// the store still works.
TEST_F(SaveSlotsTest, ARestoreBringsTheSnapshotBackThroughTheReload) {
    Boot();
    progress.text = "wave 3";
    {
        // This object goes away after the snapshot, so the restore below has only the file to work
        // from.
        SaveSlots slots;
        slots.InitializeWith({}, manager);
        ASSERT_TRUE(slots.SaveSlotData(0, true));
    }
    // Two saves take the store through its other slot and back to slot 1, as asserted below. The
    // restore writes slot 0, so a reload that stayed with slot 1 would bring back "wave 10".
    for (const char* later : {"wave 9", "wave 10"}) {
        progress.text = later;
        ASSERT_TRUE(manager.SaveGame());
    }
    ASSERT_EQ(ProgressOnDisk(), "wave 10");
    ASSERT_EQ(SaveFolder::CurrentSlot(), 1)
        << "the newest save is not in the slot a restore writes";

    SaveSlots slots;
    slots.InitializeWith({}, manager);
    slots.RefreshSlotsList();
    // Drops what the earlier saves recorded, so the check below sees only the calls made by the
    // restore.
    progress.calls.clear();
    {
        engine::LogCapture log;
        ASSERT_TRUE(slots.LoadSlotData(0, true));
        EXPECT_THAT(log.messages(engine::LogType::Log), ElementsAre("Loading done"));
    }
    EXPECT_EQ(progress.text, "wave 3");
    // One reload and nothing else: a save during the restore could have put the current progress
    // over the restored text.
    EXPECT_THAT(progress.calls, ElementsAre("reload"));
    EXPECT_EQ(SaveFolder::CurrentSlot(), 0) << "the reload reads the slot the restore wrote";
    EXPECT_EQ(ProgressOnDisk(), "wave 3");
    EXPECT_TRUE(manager.EnableSaveGame());

    // Saving once more proves that the manager is usable after the restore, beyond its flag being
    // on.
    progress.text = "wave 4";
    ASSERT_TRUE(manager.SaveGame());
    EXPECT_EQ(ProgressOnDisk(), "wave 4");
}

// A state may carry any keys. Those belonging to a known store go to its first slot, and the
// others must not reach PlayerPrefs.
TEST_F(SaveSlotsTest, ARestoredStateWritesOnlyKeysOfAKnownStore) {
    Boot();
    progress.text = "wave 3";
    ASSERT_TRUE(manager.SaveGame());
    const int slot = SaveFolder::CurrentSlot();
    // Picks the key of the slot that holds "wave 3" now, before the next save moves on to another
    // slot.
    const std::string slotText =
        engine::PlayerPrefs::GetString(slot == 0 ? "_secured_" : "_secured__1", "");
    progress.text = "wave 9";
    ASSERT_TRUE(manager.SaveGame());

    engine::LogCapture log;  // each restore writes "Loading done"
    SaveSlots slots;
    slots.InitializeWith({}, manager);
    // Cut off in the middle of an element, so parsing fails before saving is switched off or a key
    // is written.
    const std::string garbage = "<SlotData><item>";
    EXPECT_FALSE(slots.LoadState(Bytes(garbage.begin(), garbage.end())));
    EXPECT_TRUE(manager.EnableSaveGame()) << "nothing was touched";
    EXPECT_EQ(progress.text, "wave 9");

    // "_secured__3" is taken as a slot of the "_secured_" store, so its text ends up under
    // "_secured_" and the numbered key is not created. "Elsewhere" belongs to no store and is
    // dropped.
    const std::string state = SlotXml({{"Elsewhere", "x"}, {"_secured__3", slotText}}, "");
    ASSERT_TRUE(slots.LoadState(Bytes(state.begin(), state.end())));
    EXPECT_EQ(progress.text, "wave 3");
    EXPECT_EQ(engine::PlayerPrefs::GetString("_secured_", ""), slotText);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Elsewhere"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("_secured__3"));

    // Lies outside the slot folder and has another extension, as this call takes a path and not a
    // slot id.
    const fs::path asset = folder.dir / "shipped.bytes";
    WriteText(asset, state);
    progress.text = "changed";
    ASSERT_TRUE(slots.LoadFileFromAsset(asset));
    EXPECT_EQ(progress.text, "wave 3");
    EXPECT_FALSE(slots.LoadFileFromAsset(folder.dir / "missing.bytes"));
}

// A snapshot moves the store to its first slot before saving. When the save is refused, that move
// has to be undone and no file or list entry may remain.
TEST_F(SaveSlotsTest, ASnapshotWhileSavingIsOffLeavesTheStoreAsItWas) {
    Boot();
    ASSERT_TRUE(manager.SaveGame());
    const int slot = SaveFolder::CurrentSlot();
    manager.SetEnableSaveGame(false);

    SaveSlots slots;
    slots.InitializeWith({}, manager);
    EXPECT_FALSE(slots.SaveSlotData(0, true));
    EXPECT_EQ(SaveFolder::CurrentSlot(), slot) << "the store still reads its newest slot";
    EXPECT_THAT(FilesIn(Folder()), IsEmpty());
    EXPECT_EQ(slots.SlotCount(), 0);
}

// Initialize with a list of stores logs a refusal and keeps none of them. Each operation that
// would touch a store is then run and must change nothing.
TEST_F(SaveSlotsTest, TheRefusingInitialisationLeavesEveryStoreOperationInert) {
    Boot();
    progress.text = "wave 3";
    ASSERT_TRUE(manager.SaveGame());
    const int slot = SaveFolder::CurrentSlot();
    const std::string slotFile = "200101000000_1.0.dat";
    // A well-formed snapshot, so a load that fails below does not fail because of the file's
    // content.
    const std::string snapshot = SlotXml({{"_secured_", "c3RvcmVk"}}, "n");
    WriteText(Folder() / slotFile, snapshot);

    const std::string refusal =
        "[ARENA][SaveSlots]: For production you should enable encryption! refusing to work until "
        "you fix it";
    engine::LogCapture log;
    SaveSlots slots;
    slots.Initialize({&manager.secure});
    EXPECT_THAT(log.messages(), ElementsAre(refusal));
    EXPECT_FALSE(slots.IsInitialized());
    EXPECT_THAT(slots.saveControllers, IsEmpty());
    // Puts the file in slot 0, so that overwriting and loading slot 0 have a real target.
    slots.RefreshSlotsList();
    ASSERT_EQ(slots.SlotCount(), 1) << "listing works on the files alone";

    const Bytes bytes(snapshot.begin(), snapshot.end());
    // Gives the calls one common shape. SaveSlot and LoadSlot are made to report false themselves,
    // so for them only the state checks in the loop count.
    const std::vector<std::pair<std::string, std::function<bool()>>> operations = {
        {"SaveSlotData new", [&] { return slots.SaveSlotData(1, true); }},
        {"SaveSlotData over", [&] { return slots.SaveSlotData(0, true); }},
        {"SaveSlot",
         [&] {
             slots.SaveSlot();
             slots.SaveSlot(0);
             return false;
         }},
        {"LoadSlotData", [&] { return slots.LoadSlotData(0, true); }},
        {"LoadSlot",
         [&] {
             slots.LoadSlot(0);
             return false;
         }},
        {"LoadState", [&] { return slots.LoadState(bytes); }},
        {"LoadFileFromAsset", [&] { return slots.LoadFileFromAsset(Folder() / slotFile); }},
    };
    // The whole state is checked after each operation, so a change is blamed on the call named in
    // the trace.
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(operation());
        EXPECT_THAT(FilesIn(Folder()), ElementsAre(slotFile));
        EXPECT_EQ(ReadText(Folder() / slotFile), snapshot);
        EXPECT_EQ(SaveFolder::CurrentSlot(), slot);
        EXPECT_TRUE(manager.EnableSaveGame());
        // The snapshot's value must not turn up under the store's own key, which would mean that a
        // load had written it.
        EXPECT_NE(engine::PlayerPrefs::GetString("_secured_", ""), "c3RvcmVk");
        EXPECT_EQ(progress.text, "wave 3");
    }
    EXPECT_EQ(slots.SlotCount(), 1);
    EXPECT_THAT(log.messages(), ElementsAre(refusal)) << "the operations only warn";
}

}  // namespace
}  // namespace Quillmere
