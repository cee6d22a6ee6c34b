/*
 * Follows the standard analytics properties through loading, saving and the start of new sessions.
 * The record travels as text inside an envelope with a version number: JSON for versions 1 and 2,
 * Base64 for version 3. Some tests go through a real store in the fixture's folder and a save-game
 * manager, others hand an envelope straight to the properties. The first-session flag is static
 * and outlives a single record, so the new-player test resets it before each case.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "src/analytics/AnalyticsService.h"
#include "src/analytics/PropertiesSaveData.h"
#include "src/analytics/StandardProperties.h"
#include "src/core/Core.h"
#include "src/persistence/SaveGameManager.h"
#include "src/persistence/SecureStorage.h"
#include "src/persistence/SerializationUtility.h"
#include "src/util/TimeSpan.h"
#include "tests/src/analytics/AnalyticsServiceFixture.h"

using namespace Quillmere;
using engine::LogCapture;
using ::testing::ElementsAre;

namespace {

// Nothing here checks that the text fits the version, so callers must pair JSON with 1 or 2 and
// Base64 with 3.
SaveDataWrapper Envelope(std::string data, int version) {
    SaveDataWrapper wrapper;
    wrapper.data = std::move(data);
    wrapper.version = version;
    return wrapper;
}

// Must agree with the JSON text below field by field, because one test loads both forms and
// compares each with this record.
PropertiesSaveData StoredRecord() {
    PropertiesSaveData record;
    record.SessionCount = 4;
    record.SessionStart = DateTime(2023, 12, 30, 9, 0, 0, DateTimeKind::Utc);
    record.FirstSeen = DateTime(2023, 11, 2, 18, 30, 0, DateTimeKind::Utc);
    record.LastSeen = DateTime(2023, 12, 30, 9, 45, 0, DateTimeKind::Utc);
    record.SecondsPlayed = 1234.5;
    // 1234.5 seconds is 20 full minutes and a part, so minute 21 is the next to log.
    record.NextLoggedMinute = 21;
    // Larger than a signed 32-bit number can hold (2,147,483,647) but within the unsigned range,
    // so a reader that narrows it to a signed int would be noticed.
    record.RvCount = 4000000000ll;
    return record;
}

// The same record in the JSON form of the older versions.
constexpr const char* kStoredJson =
    R"({"SessionCount":4,"SessionStart":"2023-12-30T09:00:00Z","FirstSeen":"2023-11-02T18:30:00Z",)"
    R"("LastSeen":"2023-12-30T09:45:00Z","SecondsPlayed":1234.5,"NextLoggedMinute":21,)"
    R"("RvCount":4000000000})";

struct StandardPropertiesTest : quill::test::AnalyticsServiceFixture {
    AnalyticsService service{AnalyticsService::PlatformList{}};
    StandardProperties& properties = service.Properties();

    // Puts the envelope into the folder's store as an earlier run would have left it.
    void StoreEnvelope(const SaveDataWrapper& wrapper) {
        SecureStorage storage = folder.Storage();
        storage.Initialize();
        storage.SetObject(StandardProperties::SAVE_KEY, wrapper);
        // A failed assertion ends only this helper, not the test that called it.
        ASSERT_TRUE(storage.Save(true));
    }
    // A run of the save-game manager on the folder that loads the properties.
    void LoadThroughManager() {
        SaveGameManager manager;
        // The manager must be pointed at the folder and know the handler before it loads, or the
        // stored envelope would not reach the properties. The handler is taken off again because
        // the properties live longer than this manager.
        manager.secure = folder.Storage();
        manager.RegisterSaveGameHandler(properties);
        manager.CreateOrLoadSaveData(false);
        manager.UnregisterSaveGameHandler(properties);
    }
};

TEST_F(StandardPropertiesTest, OlderJsonVersionsAndTheBase64FormLoadFromTheStore) {
    const std::pair<std::string, int> stored[] = {
        {kStoredJson, 1},
        {kStoredJson, 2},
        {SerializationUtility::SerializeToBase64(StoredRecord(), false, nullptr), 3},
    };
    for (const auto& [data, version] : stored) {
        SCOPED_TRACE(version);
        StoreEnvelope(Envelope(data, version));
        // Read before loading, so the session start stamped by the load cannot be earlier.
        const DateTime before = Core::CurrentTimeUtc();
        LoadThroughManager();
        ASSERT_TRUE(properties.Data());
        const PropertiesSaveData expected = StoredRecord();
        // The stored LastSeen lies long before now: loading counts a new session.
        EXPECT_EQ(properties.SessionCount(), expected.SessionCount + 1);
        EXPECT_GE(properties.SessionStart(), before);
        EXPECT_EQ(properties.FirstSeen(), expected.FirstSeen);
        EXPECT_EQ(properties.LastSeen(), expected.LastSeen);
        EXPECT_EQ(properties.SecondsPlayed(), expected.SecondsPlayed);
        EXPECT_EQ(properties.NextLoggedMinute(), expected.NextLoggedMinute);
        EXPECT_EQ(properties.RvCount(), 4000000000u);
        EXPECT_FALSE(StandardProperties::IsFirstSession());
    }
}

TEST_F(StandardPropertiesTest, ASaveWritesTheCurrentVersionAsBase64AndStampsLastSeen) {
    // Starting from a version 1 envelope makes the save convert the record as well as write it.
    StoreEnvelope(Envelope(kStoredJson, 1));
    {
        SaveGameManager manager;
        manager.secure = folder.Storage();
        manager.RegisterSaveGameHandler(properties);
        manager.CreateOrLoadSaveData(false);
        properties.SetSecondsPlayed(2000.25);
        // Taken just before saving, so the check on LastSeen proves that the save stamped it; the
        // loaded value is from 2023.
        const DateTime before = Core::CurrentTimeUtc();
        ASSERT_TRUE(manager.SaveGame());
        EXPECT_GE(properties.LastSeen(), before);
        manager.UnregisterSaveGameHandler(properties);
    }
    // A second storage reads the folder afresh, so the checks see what was written there and not
    // what the manager held in memory.
    SecureStorage storage = folder.Storage();
    storage.Initialize();
    const std::optional<SaveDataWrapper> written =
        storage.GetObject<SaveDataWrapper>(StandardProperties::SAVE_KEY, std::nullopt);
    ASSERT_TRUE(written && written->data);
    EXPECT_EQ(written->version, 3);
    const std::optional<PropertiesSaveData> record =
        SerializationUtility::DeserializeFromBase64<PropertiesSaveData>(
            *written->data, std::nullopt, false, nullptr);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->SecondsPlayed, 2000.25);
    EXPECT_EQ(record->LastSeen, properties.LastSeen());
    // The stored count was 4, and loading after a long absence added one.
    EXPECT_EQ(record->SessionCount, 5);

    // A copy, because the next load replaces the record and a reference would then be compared
    // with itself. The session count stays the same this time: LastSeen was stamped moments ago,
    // well under three minutes.
    const PropertiesSaveData before = *properties.Data();
    LoadThroughManager();
    EXPECT_EQ(properties.SecondsPlayed(), before.SecondsPlayed);
    EXPECT_EQ(properties.SessionCount(), before.SessionCount);
    EXPECT_EQ(properties.RvCount(), before.RvCount);
}

TEST_F(StandardPropertiesTest, NothingStoredOrNothingReadableGivesANewPlayer) {
    // Besides no envelope at all, these are JSON that breaks off, JSON of the wrong shape, version
    // 3 text that holds no record, and a negative count. The last one drops the whole record: its
    // session count of 4 is not kept.
    const std::optional<SaveDataWrapper> cases[] = {
        std::nullopt,
        Envelope("{\"SessionCount\": ", 1),
        Envelope("[1, 2]", 2),
        Envelope("bm90IHhtbA==", 3),
        Envelope(R"({"SessionCount":4,"RvCount":-1})", 2),
    };
    for (const auto& loaded : cases) {
        SCOPED_TRACE(loaded ? loaded->data.value_or("") : "none");
        // Without this, the flag set by the case before would satisfy the first-session check by
        // itself.
        StandardProperties::ResetForTests();
        const DateTime before = Core::CurrentTimeUtc();
        properties.LoadSaveDataWrapper(loaded);
        ASSERT_TRUE(properties.Data());
        EXPECT_TRUE(StandardProperties::IsFirstSession());
        EXPECT_EQ(properties.SessionCount(), 1);
        EXPECT_GE(properties.FirstSeen(), before);
        // All three times of a new record must be equal, so they have to come from a single
        // reading of the clock.
        EXPECT_EQ(properties.SessionStart(), properties.FirstSeen());
        EXPECT_EQ(properties.LastSeen(), properties.FirstSeen());
        EXPECT_EQ(properties.SecondsPlayed(), 0.0);
        EXPECT_EQ(properties.NextLoggedMinute(), 0);
        EXPECT_EQ(properties.RvCount(), 0u);
    }
}

TEST_F(StandardPropertiesTest, ANewSessionStartsAfterThreeMinutesAway) {
    struct Case {
        double minutesAway;
        bool newSession;
    };
    // Three minutes exactly already counts as a new session. A negative value puts LastSeen in the
    // future, as after the device clock was set back, and must not start one.
    const Case cases[] = {{2.0, false}, {3.0, true}, {0.0, false}, {-10.0, false}, {600.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutesAway);
        PropertiesSaveData record = StoredRecord();
        const DateTime now = Core::CurrentTimeUtc();
        // Loading reads the clock a little later than this, so the time away is never shorter than
        // the case says and the three-minute case holds.
        record.LastSeen = now - TimeSpan::FromMinutes(c.minutesAway);
        properties.LoadSaveDataWrapper(
            Envelope(SerializationUtility::SerializeToBase64(record, false, nullptr), 3));
        EXPECT_EQ(properties.SessionCount(), c.newSession ? 5 : 4);
        if (c.newSession)
            EXPECT_GE(properties.SessionStart(), now);
        else
            EXPECT_EQ(properties.SessionStart(), record.SessionStart);
        // Loading leaves LastSeen as stored, even when it starts a new session; a save is what
        // stamps it.
        EXPECT_EQ(properties.LastSeen(), record.LastSeen);
    }
}

TEST_F(StandardPropertiesTest, MissingVersionOrSegmentIsAnErrorAndTheRvCountStaysInTheRecord) {
    properties.CreateNewSaveData();
    // Started after the record is created, so only lines written by the setters are captured.
    LogCapture log;
    // Empty and absent values are both refused with a line, which makes four lines for the first
    // four calls; the real values after them add none.
    properties.SetSegment("");
    properties.SetSegment(std::nullopt);
    properties.SetStartAppVersion("");
    properties.SetStartAppVersion(std::nullopt);
    properties.SetSegment("whales");
    properties.SetStartAppVersion("1.2.0");
    properties.SetRVCount(7);
    EXPECT_THAT(log.messages(), ElementsAre("[ARENA][Analytics]: No segment was given.",
                                            "[ARENA][Analytics]: No segment was given.",
                                            "[ARENA][Analytics]: No app version was given.",
                                            "[ARENA][Analytics]: No app version was given."));
    // Setting the count to 7 does not write it into the record, which still holds 0.
    EXPECT_EQ(properties.RvCount(), 0u);
}

}  // namespace
