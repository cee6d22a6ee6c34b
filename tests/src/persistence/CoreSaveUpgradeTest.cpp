/*
 * Checks the boot step that moves save data from a single preferences entry into the slot store.
 * The fixture registers two text handlers with a save manager and hands it over through Core;
 * OnInitialize then opens the store, converts a legacy entry if the store has no layout version
 * yet, and saves. Tests read the result from the handlers, the slots, the log and a second manager
 * on the same folder.
 */
#include "src/persistence/CoreSaveUpgrade_4_0_0.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/core/Core.h"
#include "src/persistence/SaveGameManager.h"
#include "tests/src/core/CoreFixture.h"

using namespace Quillmere;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;

namespace {

using quill::test::SaveFolder;
using quill::test::TextHandler;

constexpr const char* kLegacyKey = "_SaveKey_";

// The listener as the boot runs it: the services have registered, the store is not open yet.
struct CoreSaveUpgradeTest : ::testing::Test {
    SaveFolder folder;
    // The manager works on these handler objects themselves; they are declared before it and so
    // outlive it.
    TextHandler consent{"UserConsent"};
    TextHandler analytics{"AnalyticsProperties", 3};
    SaveGameManager manager;
    Core core;
    CoreSaveUpgrade_4_0_0 upgrade;

    CoreSaveUpgradeTest() {
        manager.secure = folder.Storage();
        manager.RegisterSaveGameHandler(consent);
        manager.RegisterSaveGameHandler(analytics);
        core.save = &manager;
    }

    // What a later boot finds stored under `key`.
    std::optional<SaveDataWrapper> StoredLater(const std::string& key) {
        // A new manager without handlers reads from the folder, so the result shows what was
        // really stored and not what the tested manager holds in memory.
        SaveGameManager later;
        later.secure = folder.Storage();
        later.CreateOrLoadSaveData(true);
        return later.secure.GetObject<SaveDataWrapper>(key, std::nullopt);
    }
};

TEST_F(CoreSaveUpgradeTest, AFreshInstallGetsNewDataAndOneSlotWithTheLayoutVersion) {
    upgrade.OnInitialize(core);
    EXPECT_EQ(upgrade.saveGameManager, &manager);
    EXPECT_EQ(consent.text, "fresh UserConsent");
    EXPECT_EQ(analytics.text, "fresh AnalyticsProperties");
    EXPECT_EQ(SaveFolder::CurrentSlot(), 1);
    // Slot 1 is current and slot 0 does not exist, so creating the data did not also fill slot 0.
    EXPECT_FALSE(SaveFolder::HasSlot(0));
    EXPECT_EQ(StoredLater("UserConsent")->data, "fresh UserConsent");

    // Earlier calls are cleared so that any entry left would come from the second open.
    consent.calls.clear();
    manager.CreateOrLoadSaveData(true);  // Core's own step finds the store open
    EXPECT_THAT(consent.calls, IsEmpty());
}

TEST_F(CoreSaveUpgradeTest, AStoreWithTheLayoutVersionIsNeitherConvertedNorWritten) {
    {
        // The block ends this manager before the upgrade runs, so only the stored data can carry
        // over.
        SaveGameManager earlier;
        earlier.secure = folder.Storage();
        TextHandler stored("UserConsent");
        earlier.RegisterSaveGameHandler(stored);
        earlier.CreateOrLoadSaveData(true);
        // Three different texts tell the sources apart: granted comes from the store, legacy from
        // a conversion and fresh from newly made data.
        stored.text = "granted";
        ASSERT_TRUE(earlier.SaveGame());
    }
    const std::string legacy = R"({"UserConsent":"{\"data\":\"legacy\",\"version\":1}"})";
    engine::PlayerPrefs::SetString(kLegacyKey, legacy);

    upgrade.OnInitialize(core);
    EXPECT_EQ(consent.text, "granted");
    EXPECT_EQ(SaveFolder::CurrentSlot(), 1);
    EXPECT_FALSE(SaveFolder::HasSlot(0));
    EXPECT_EQ(engine::PlayerPrefs::GetString(kLegacyKey), legacy);
}

TEST_F(CoreSaveUpgradeTest, LegacyMembersBecomeEnvelopesAndTheHandlersHoldTheConvertedData) {
    // Each member is a string that itself holds JSON with data and version. The second one is cut
    // short, so it fails on its own while the outer object still parses.
    engine::PlayerPrefs::SetString(
        kLegacyKey,
        R"({"UserConsent":"{\"data\":\"granted\",\"version\":1}","AnalyticsProperties":"{oops"})");
    engine::LogCapture log;
    upgrade.OnInitialize(core);

    ASSERT_THAT(log.messages(), SizeIs(1));
    EXPECT_THAT(log.messages()[0], StartsWith("[ARENA][SaveGame]: JSON reader exception:\n"));
    // The entry is removed even though one member failed, and that member's handler keeps its
    // fresh data.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kLegacyKey));
    EXPECT_EQ(consent.text, "granted");
    // The version comes from the legacy member and reaches the handler together with its data.
    EXPECT_EQ(consent.loadedVersion, 1);
    EXPECT_EQ(analytics.text, "fresh AnalyticsProperties");
    // The boot's save wrote what the handlers hold: the converted data, not the fresh data they
    // had from the unconverted store.
    EXPECT_EQ(StoredLater("UserConsent")->data, "granted");
    EXPECT_EQ(StoredLater("AnalyticsProperties")->data, "fresh AnalyticsProperties");
    EXPECT_EQ(manager.GetCoreVersion(), 1);
    EXPECT_EQ(SaveFolder::CurrentSlot(), 1);
    EXPECT_FALSE(SaveFolder::HasSlot(0));
}

TEST_F(CoreSaveUpgradeTest, ANullMemberIsLeftOutAndTheOthersAreConverted) {
    engine::PlayerPrefs::SetString(
        kLegacyKey, R"({"Game":null,"UserConsent":"{\"data\":\"granted\",\"version\":1}"})");
    engine::LogCapture log;
    upgrade.OnInitialize(core);

    EXPECT_THAT(log.messages(), ElementsAre(StartsWith("[ARENA][SaveGame]: Legacy save data: the "
                                                       "member 'Game' holds null")));
    EXPECT_EQ(consent.text, "granted");
    EXPECT_EQ(StoredLater("UserConsent")->data, "granted");
    // The null member must leave no empty envelope behind in the store.
    EXPECT_FALSE(StoredLater("Game"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kLegacyKey));
}

TEST_F(CoreSaveUpgradeTest, AnUnreadableLegacyEntryIsLoggedKeptAndNotTriedAgain) {
    // This is valid JSON but an array, so the conversion as a whole fails and not just one member.
    engine::PlayerPrefs::SetString(kLegacyKey, "[1, 2]");
    engine::LogCapture log;
    upgrade.OnInitialize(core);
    EXPECT_THAT(log.messages(),
                ElementsAre("[ARENA][SaveGame]: Exception:\nExpected a JSON object of save data, "
                            "not array"));
    EXPECT_EQ(engine::PlayerPrefs::GetString(kLegacyKey), "[1, 2]");
    EXPECT_EQ(StoredLater("UserConsent")->data, "fresh UserConsent");
    // The layout version is stored despite the failure, and a store that has it is not converted,
    // so a later boot skips the entry that was kept.
    EXPECT_EQ(manager.GetCoreVersion(), 1);
}

}  // namespace
