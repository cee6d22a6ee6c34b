/*
 * Checks the manager that carries data between registered handlers and a store with two
 * alternating slots. Opening the store tells each handler to load its envelope or start new, a
 * save collects text from the dirty handlers, and a reload hands the stored envelopes out again.
 * The call list of each TextHandler shows which of these steps reached it, and a second manager on
 * the same folder plays the next start of the program. Handlers are held by plain pointer, so they
 * must outlive their registration or be unregistered first. Further tests cover auto-save timing,
 * export and import, damaged slots and clearing.
 */
#include "src/persistence/SaveGameManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/core/Core.h"
#include "src/core/Settings.h"
#include "tests/support/LocalClock.h"
#include "tests/support/TestSupport.h"
#include "tests/src/core/CoreFixture.h"

using namespace Quillmere;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using quill::test::SaveFolder;
using quill::test::TextHandler;

struct SaveGameManagerTest : ::testing::Test {
    SaveFolder folder;
    // A quarter second is exact in binary floating point, so the auto-save test can compare summed
    // times for equality.
    engine::Runtime rt{engine::RuntimeOptions{.frameLength = 0.25}};

    // Each manager gets the folder's storage settings, so a later one can read what an earlier one
    // saved.
    SaveGameManager NewManager(float interval = 120.0f) const {
        SaveGameManager manager;
        manager.secure = folder.Storage();
        manager.autoSaveInterval = interval;
        return manager;
    }
    static std::string SlotText() { return engine::PlayerPrefs::GetString(CurrentSlotKey(), ""); }
    // Slot 0 uses the bare preference key and slot 1 appends "_1", which gives "_secured_" and
    // "_secured__1".
    static std::string CurrentSlotKey() {
        return SaveFolder::CurrentSlot() == 0 ? "_secured_" : "_secured__1";
    }
};

TEST_F(SaveGameManagerTest, SaveStoresTheDirtyHandlersAndTheNextLoadHandsTheirEnvelopesBack) {
    // The false makes a handler that has no data to give. It is dirty and gets asked, but no key
    // is stored for it.
    TextHandler consent("UserConsent"), analytics("AnalyticsProperties", 3), game("Game", 1, false);
    TextHandler clean("Clean");
    clean.dirty = false;
    SaveGameManager manager = NewManager();
    for (TextHandler* h : {&consent, &analytics, &game, &clean})
        manager.RegisterSaveGameHandler(*h);
    EXPECT_THAT(consent.calls, IsEmpty()) << "the store is not open yet";

    manager.CreateOrLoadSaveData(true);
    EXPECT_TRUE(manager.EnableSaveGame());
    // Still 0, because the core version enters the store with the first save and not when the
    // store is opened.
    EXPECT_EQ(manager.GetCoreVersion(), 0);
    analytics.text = "props v3";
    ASSERT_TRUE(manager.SaveGame());
    EXPECT_EQ(manager.GetCoreVersion(), SaveGameManager::CurrentVersion);
    // Only dirty handlers are asked; a save leaves the dirty flags to the handlers.
    EXPECT_THAT(clean.calls, ElementsAre("new"));
    EXPECT_TRUE(consent.dirty);
    EXPECT_FALSE(manager.secure.HasKey("Game"));
    EXPECT_FALSE(manager.secure.HasKey("Clean"));

    // Registers "AnalyticsProperties" with version 4 while the store holds version 3. Converting
    // old data is left to the handler, so it has to see the stored number.
    SaveGameManager next = NewManager();
    TextHandler consent2("UserConsent"), analytics2("AnalyticsProperties", 4),
        game2("Game", 1, false);
    for (TextHandler* h : {&consent2, &analytics2, &game2})
        next.RegisterSaveGameHandler(*h);
    next.CreateOrLoadSaveData(true);
    EXPECT_EQ(consent2.text, "fresh UserConsent");
    EXPECT_EQ(analytics2.text, "props v3");
    EXPECT_EQ(analytics2.loadedVersion, 3) << "the stored version reaches the handler unchanged";
    EXPECT_THAT(game2.calls, ElementsAre("new"));
    EXPECT_EQ(next.GetCoreVersion(), 1);
}

TEST_F(SaveGameManagerTest, SavingWhileDisabledIsRefusedAndWritesNothing) {
    TextHandler consent("UserConsent");
    SaveGameManager manager = NewManager();
    manager.RegisterSaveGameHandler(consent);
    EXPECT_FALSE(manager.SaveGame()) << "before the first load";
    manager.CreateOrLoadSaveData(true);
    manager.SetEnableSaveGame(false);
    consent.calls.clear();
    EXPECT_FALSE(manager.SaveGame());
    EXPECT_THAT(consent.calls, IsEmpty());
    // Neither the refused saves nor the load in between may have created a slot.
    EXPECT_FALSE(SaveFolder::HasSlot(0));
    EXPECT_FALSE(SaveFolder::HasSlot(1));
}

TEST_F(SaveGameManagerTest, LateRegistrationLoadsAtOnceAndReplacesAHandlerInItsPlace) {
    {
        SaveGameManager first = NewManager();
        TextHandler game("Progress");
        first.RegisterSaveGameHandler(game);
        first.CreateOrLoadSaveData(true);
        game.text = "wave 7";
        ASSERT_TRUE(first.SaveGame());
    }
    SaveGameManager manager = NewManager();
    TextHandler a("A"), b("B");
    manager.RegisterSaveGameHandler(a);
    manager.RegisterSaveGameHandler(b);
    manager.CreateOrLoadSaveData(true);

    // With the store already open, registration itself hands over the data: "Progress" finds the
    // first manager's envelope, while "A" was not stored and starts new.
    TextHandler progress("Progress"), otherA("A");
    manager.RegisterSaveGameHandler(progress);
    EXPECT_EQ(progress.text, "wave 7");
    EXPECT_THAT(progress.calls, ElementsAre("load"));
    manager.RegisterSaveGameHandler(otherA);
    EXPECT_THAT(otherA.calls, ElementsAre("new"));
    ASSERT_EQ(manager.DataHandlers().size(), 3u);
    // Handlers are matched by key, so otherA takes over the entry of a at the front and the list
    // holds three entries, not four.
    EXPECT_EQ(manager.DataHandlers()[0].second, &otherA);
    EXPECT_EQ(manager.DataHandlers()[1].second, &b);
    EXPECT_EQ(manager.DataHandlers()[2].second, &progress);
}

TEST_F(SaveGameManagerTest, AnUnregisteredHandlerIsNeverCalledAgainAndItsSuccessorTakesItsPlace) {
    SaveGameManager manager = NewManager();
    TextHandler a("A"), b("B");
    // Held by pointer so that it can be destroyed in the middle of the test, while the manager
    // lives on.
    auto scene = std::make_unique<TextHandler>("Game");
    for (TextHandler* h : {&a, scene.get(), &b})
        manager.RegisterSaveGameHandler(*h);
    manager.CreateOrLoadSaveData(true);
    ASSERT_TRUE(manager.SaveGame());
    manager.UnregisterSaveGameHandler(*scene);
    scene.reset();  // its scene is gone: any later call would touch freed memory

    // Save, reload, load and the lookup by key each come across the entry of the destroyed handler
    // and have to skip it.
    ASSERT_TRUE(manager.SaveGame());
    manager.Reload();
    manager.CreateOrLoadSaveData(false);
    manager.LoadHandlerFromStore("Game");

    TextHandler next("Game");
    manager.RegisterSaveGameHandler(next);
    // "load" and not "new", because the first save above stored an envelope under this key.
    EXPECT_THAT(next.calls, ElementsAre("load"));
    ASSERT_EQ(manager.DataHandlers().size(), 3u);
    EXPECT_EQ(manager.DataHandlers()[1].second, &next);
    manager.UnregisterSaveGameHandler(a);
    manager.UnregisterSaveGameHandler(a);
    // Unregistering empties the entry but keeps it in the list, which preserves the order for a
    // successor. Code that walks DataHandlers must therefore expect null pointers. Unregistering
    // the same handler twice is allowed.
    EXPECT_EQ(manager.DataHandlers()[0].second, nullptr);
    EXPECT_EQ(manager.DataHandlers()[1].second, &next) << "only the handler itself is forgotten";
}

TEST_F(SaveGameManagerTest, ReloadReadsTheCurrentSlotAgainAndRefusesRegistrations) {
    TextHandler consent("UserConsent"), game("Game", 1, false);
    SaveGameManager manager = NewManager();
    manager.RegisterSaveGameHandler(consent);
    manager.RegisterSaveGameHandler(game);
    manager.CreateOrLoadSaveData(true);
    consent.text = "saved";
    ASSERT_TRUE(manager.SaveGame());
    consent.text = "unsaved";
    // Changes the open store without saving it. The reload has to return to the slot's text, so
    // neither this value nor the handler's "unsaved" may survive.
    manager.secure.SetString("UserConsent", "set since the save");

    TextHandler late("Late");
    // Registers from inside the reload pass, while the manager is walking its handlers. The call
    // is refused with a log line, and late is neither added nor called.
    consent.onReload = [&] { manager.RegisterSaveGameHandler(late); };
    engine::LogCapture log;
    manager.Reload();
    EXPECT_EQ(consent.text, "saved");
    EXPECT_THAT(game.calls, ElementsAre("new", "get", "reload none"));
    EXPECT_THAT(log.messages(),
                ElementsAre("[ARENA][Late]: RegisterSaveGameHandler not allowed to be called "
                            "during Reload / ReloadSaveData"));
    EXPECT_EQ(manager.DataHandlers().size(), 2u);
    EXPECT_THAT(late.calls, IsEmpty());

    // The exception leaves Reload in the middle of the pass, so the reloading flag has to be reset
    // on that way out as well.
    consent.onReload = [] { throw std::runtime_error("broken handler"); };
    EXPECT_THROW(manager.Reload(), std::runtime_error);
    EXPECT_FALSE(manager.IsReloading()) << "a failed pass must not lock registrations out";
    // The registration refused earlier now succeeds. The store is open, so the handler is called
    // at once, and no data exists for "Late".
    manager.RegisterSaveGameHandler(late);
    EXPECT_THAT(late.calls, ElementsAre("new"));
}

// Steps frames of a quarter second, asking for the auto-save each frame, and returns the real
// times at which a save happened.
std::vector<float> AutoSaveTimes(engine::Runtime& rt, SaveGameManager& manager,
                                 TextHandler& handler, float seconds) {
    std::vector<float> times;
    const float end = engine::Time::realtimeSinceStartup() + seconds;
    while (engine::Time::realtimeSinceStartup() < end) {
        rt.Step();
        // A save is noticed by the handler being asked for its text, so the handler passed in must
        // be registered and dirty.
        const std::size_t before = handler.calls.size();
        manager.HandleAutoSave();
        if (handler.calls.size() != before) times.push_back(engine::Time::realtimeSinceStartup());
    }
    return times;
}

TEST_F(SaveGameManagerTest, AutoSaveFiresOnceTheIntervalPassedAfterTheLoadAndThenEveryInterval) {
    // Lets a second pass before the load, so that an interval counted from the program's start
    // would give different times.
    rt.Steps(4);
    TextHandler consent("UserConsent");
    SaveGameManager manager = NewManager(10.0f);
    manager.RegisterSaveGameHandler(consent);
    manager.CreateOrLoadSaveData(true);
    // The interval runs from here. At 10.0 it has been reached but not passed, so the save falls
    // on 10.25. The count restarts at the actual save, which puts the next ones at 20.5 and 30.75
    // instead of 20.25 and 30.25.
    const float loaded = engine::Time::realtimeSinceStartup();
    consent.calls.clear();

    // Frames are a quarter second long: each save is due on the first frame after the interval.
    EXPECT_THAT(AutoSaveTimes(rt, manager, consent, 32.0f),
                ElementsAre(loaded + 10.25f, loaded + 20.5f, loaded + 30.75f));

    // While saving is off the attempt is refused every frame and the timer stays due, so the
    // save follows as soon as saving is on again.
    manager.SetEnableSaveGame(false);
    // The last save was at 30.75 and the loop ended at 32, so by now 13.25 seconds have passed and
    // a save is due.
    rt.StepSeconds(12.0);
    manager.HandleAutoSave();
    manager.HandleAutoSave();
    // These three calls come from the saves of the loop; the two refused attempts added none.
    EXPECT_THAT(consent.calls, ElementsAre("get", "get", "get"));
    manager.SetEnableSaveGame(true);
    manager.HandleAutoSave();
    EXPECT_EQ(consent.calls.size(), 4u);
}

TEST_F(SaveGameManagerTest, AnIntervalOfOneSecondOrLessNeverAutoSaves) {
    // The limit of one second itself counts as off, which the first value checks.
    for (float interval : {1.0f, 0.5f, 0.0f, -3.0f}) {
        TextHandler consent("UserConsent");
        SaveGameManager manager = NewManager(interval);
        manager.RegisterSaveGameHandler(consent);
        manager.CreateOrLoadSaveData(false);
        // An explicit save works at these intervals, so the empty list below is due to the
        // interval and not to saving being disabled.
        ASSERT_TRUE(manager.SaveGame());
        consent.calls.clear();
        EXPECT_THAT(AutoSaveTimes(rt, manager, consent, 20.0f), IsEmpty()) << interval;
    }
}

TEST_F(SaveGameManagerTest, ExportThenImportGivesEveryHandlerTheExportedData) {
    TextHandler consent("UserConsent"), analytics("AnalyticsProperties", 3), game("Game", 1, false);
    SaveGameManager manager = NewManager();
    for (TextHandler* h : {&consent, &analytics, &game})
        manager.RegisterSaveGameHandler(*h);
    manager.CreateOrLoadSaveData(true);
    consent.text = "granted";
    analytics.text = "sessions 4";

    // No SaveGame comes before this, yet the import below brings back these texts: exporting first
    // stores the handlers' current data and then returns the slot.
    const std::string exported = manager.ExportSaveData();
    EXPECT_EQ(exported, SlotText()) << "the export is the stored slot text";
    consent.text = "revoked";
    analytics.text = "sessions 5";
    game.calls.clear();

    ASSERT_TRUE(manager.ImportSaveData(exported));
    EXPECT_EQ(consent.text, "granted");
    EXPECT_EQ(analytics.text, "sessions 4");
    EXPECT_EQ(analytics.loadedVersion, 3);
    // The handler without data has nothing in the export, so the import tells it to start new.
    EXPECT_THAT(game.calls, ElementsAre("new"));
    EXPECT_TRUE(manager.EnableSaveGame());
}

TEST_F(SaveGameManagerTest, ImportOfTextTheStoreCannotReadKeepsTheStoredSaveAndTheHandlersData) {
    // A well-formed export made through another folder's storage, which the storage of this test
    // must refuse just like plain nonsense.
    std::string otherKeysExport;
    {
        SaveFolder elsewhere;
        SaveGameManager other;
        other.secure = elsewhere.Storage();
        TextHandler consent("UserConsent");
        other.RegisterSaveGameHandler(consent);
        other.CreateOrLoadSaveData(true);
        otherKeysExport = other.ExportSaveData();
    }
    // Points the data path back at this test's folder once the inner one is gone.
    engine::Application::SetPersistentDataPath(folder.dir.str());

    TextHandler consent("UserConsent");
    SaveGameManager manager = NewManager();
    manager.RegisterSaveGameHandler(consent);
    manager.CreateOrLoadSaveData(true);
    consent.text = "granted";
    ASSERT_TRUE(manager.SaveGame());
    const std::string stored = SlotText();
    const int slot = SaveFolder::CurrentSlot();

    for (const std::string& text : {std::string("not a save"), std::string(), otherKeysExport}) {
        engine::LogCapture log;
        EXPECT_FALSE(manager.ImportSaveData(text)) << text;
        EXPECT_THAT(log.messages(),
                    ElementsAre("[ARENA][SaveManager]: ImportSaveData: the data "
                                "cannot be read by this storage, nothing imported"));
        // The text has to be tested before anything is written: the slot number, the slot's text
        // and the handler's data all stay as they were.
        EXPECT_EQ(SaveFolder::CurrentSlot(), slot);
        EXPECT_EQ(SlotText(), stored);
        EXPECT_EQ(consent.text, "granted");
    }
    // A refused import must leave the manager able to save, and the next start still reads the old
    // data.
    ASSERT_TRUE(manager.SaveGame());
    SaveGameManager next = NewManager();
    TextHandler reread("UserConsent");
    next.RegisterSaveGameHandler(reread);
    next.CreateOrLoadSaveData(true);
    EXPECT_EQ(reread.text, "granted");
}

TEST_F(SaveGameManagerTest, AfterShutdownSavingIsOffUntilTheStoreIsOpenedAgain) {
    TextHandler consent("UserConsent");
    SaveGameManager manager = NewManager(2.0f);
    manager.RegisterSaveGameHandler(consent);
    manager.CreateOrLoadSaveData(true);
    manager.OnShutdown();
    EXPECT_FALSE(manager.secure.IsInitialized());

    // Three seconds exceed the interval of two, so an auto-save is due while the store is closed.
    // It has to be refused, not throw.
    rt.StepSeconds(3.0);
    EXPECT_NO_THROW(manager.HandleAutoSave());
    EXPECT_FALSE(manager.SaveGame());
    manager.CreateOrLoadSaveData(true);
    // Both loads found an empty store, and there is no "get" because the refused saves did not
    // reach the handler.
    EXPECT_THAT(consent.calls, ElementsAre("new", "new"));
    EXPECT_TRUE(manager.SaveGame());
}

// Two saves through the manager (the pointer then names slot 0, slot 1 holds the first), and the
// current slot damaged, as the measured loss began.
struct DamagedSave {
    std::string older;  // slot 1's text
};

// Uses EXPECT throughout, as the ASSERT macros need a function that returns void. The text it
// returns is that of the first save, "granted".
DamagedSave SaveTwiceAndDamageTheCurrentSlot(SaveGameManagerTest& test) {
    TextHandler consent("UserConsent");
    SaveGameManager manager = test.NewManager();
    manager.RegisterSaveGameHandler(consent);
    manager.CreateOrLoadSaveData(true);
    consent.text = "granted";
    EXPECT_TRUE(manager.SaveGame());
    consent.text = "granted again";
    EXPECT_TRUE(manager.SaveGame());
    EXPECT_EQ(SaveFolder::CurrentSlot(), 0);
    // Written past the storage class straight into the preferences, then committed, so the next
    // load meets a current slot it cannot read.
    engine::PlayerPrefs::SetString("_secured_", "damaged");
    EXPECT_TRUE(engine::PlayerPrefs::Save());
    return {engine::PlayerPrefs::GetString("_secured__1", "")};
}

TEST_F(SaveGameManagerTest, AReadOnlyExportOfADamagedSaveGivesTheReadableSlotAndWritesNothing) {
    const DamagedSave damaged = SaveTwiceAndDamageTheCurrentSlot(*this);

    SaveGameManager tool = NewManager();
    tool.OpenReadOnly();
    // The current slot could not be read, so the load fell back to the other one and reports that.
    EXPECT_EQ(tool.secure.LastLoad(), SecureStorage::LoadResult::Older);
    EXPECT_FALSE(tool.EnableSaveGame());
    // Returns the readable slot's text as stored. Saving is off after a read-only open, so the
    // export does not store anything first as it does in normal use.
    EXPECT_EQ(tool.ExportSaveData(), damaged.older);
    EXPECT_FALSE(tool.SaveGame());
    tool.OnShutdown();
    engine::PlayerPrefs::Close();  // commits whatever the tool left pending

    EXPECT_EQ(engine::PlayerPrefs::GetString("_secured_", ""), "damaged");
    EXPECT_EQ(engine::PlayerPrefs::GetString("_secured__1", ""), damaged.older);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("_secured__Unreadable"))
        << "a read-only load keeps nothing aside";
}

TEST_F(SaveGameManagerTest, ADamagedCurrentSlotReloadsTheOlderDataAndTheNextSaveKeepsIt) {
    const DamagedSave damaged = SaveTwiceAndDamageTheCurrentSlot(*this);

    TextHandler consent("UserConsent");
    SaveGameManager manager = NewManager();
    manager.RegisterSaveGameHandler(consent);
    manager.CreateOrLoadSaveData(true);
    EXPECT_EQ(consent.text, "granted") << "the older slot's envelope, not fresh data";
    ASSERT_TRUE(manager.SaveGame());
    // The save must not go over slot 1, at this point the one readable copy. The damaged text is
    // kept aside under its own key.
    EXPECT_EQ(engine::PlayerPrefs::GetString("_secured__1", ""), damaged.older);
    EXPECT_EQ(engine::PlayerPrefs::GetString("_secured__Unreadable", ""), "damaged");
}

TEST_F(SaveGameManagerTest, AfterClearSaveAndQuitNothingIsSavedOnTheWayOut) {
    quill::test::LocalClock clock;
    TextHandler consent("UserConsent");
    SaveGameManager manager = NewManager();
    manager.RegisterSaveGameHandler(consent);
    Core core;
    core.save = &manager;
    core.Initialize();
    consent.text = "granted";
    ASSERT_TRUE(manager.SaveGame());
    // The second save fills the other slot too, so clearing just the current one would leave older
    // data for the next start to find.
    ASSERT_TRUE(manager.SaveGame());

    core.ClearSaveAndQuit();
    EXPECT_TRUE(engine::Application::quitRequested());
    manager.SetEnableSaveGame(true);  // as the game's own end of a run would
    EXPECT_FALSE(manager.SaveGame());
    manager.secure.SetInt("RunCounter", 9);  // the game writes its keys straight into the store
    // The store refuses to write as well, because keys set directly in it do not pass through the
    // manager's check.
    EXPECT_FALSE(manager.secure.Save(true));
    // Shutdown and the closing commit are the last chances for cleared data to be written back, so
    // both run before the next manager looks.
    core.OnQuit();
    engine::PlayerPrefs::Close();

    SaveGameManager next = NewManager();
    TextHandler later("UserConsent");
    next.RegisterSaveGameHandler(later);
    next.CreateOrLoadSaveData(true);
    EXPECT_EQ(later.text, "fresh UserConsent");
    EXPECT_EQ(next.GetCoreVersion(), 0);
    EXPECT_FALSE(next.secure.HasKey("RunCounter"));
    // The application state outlives this test, and ClearSaveAndQuit has left a quit request in
    // it.
    engine::Application::ResetForTests();
}

TEST_F(SaveGameManagerTest, FromSettingsTakesTheIntervalAndTheStorage) {
    quill::test::TempDir config;
    const auto file = config / "settings.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(file) << R"({"save": {"autoSaveInterval": 30},
                               "storage": {"key2": "OtherMask1", "backupSlots": 3,
                                           "preferenceKey": "_arena_"}})";
    const SaveGameManager manager = SaveGameManager::FromSettings(Settings::Load(file));
    EXPECT_EQ(manager.autoSaveInterval, 30.0f);
    EXPECT_EQ(manager.secure.key2, "OtherMask1");
    EXPECT_EQ(manager.secure.backupSlots, 3);
    EXPECT_EQ(manager.secure.preferenceKey, "_arena_");
    // Without a configured value the interval is 120 seconds, the same default that NewManager
    // uses.
    EXPECT_EQ(SaveGameManager::FromSettings(Settings::Defaults()).autoSaveInterval, 120.0f);
}

}  // namespace
