/*
 * Checks a service that keeps one record as save data, first by itself and then under a Core and a
 * SaveGameManager. The record reports changes to the handler it was given in Initialize, and the
 * resulting dirty flag decides whether the service hands out text to write. On loading, a missing
 * or blank text gives a new record, while otherwise the envelope's version decides between
 * decoding the text and passing it to the upgrade hook. The boot test runs the whole path twice
 * over one folder, so the second run reads what the first one stored.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "src/persistence/BaseQuillServiceWithState.h"
#include "src/core/Core.h"
#include "src/persistence/SaveGameManager.h"
#include "src/persistence/SerializationUtility.h"
#include "tests/src/core/CoreFixture.h"

using namespace Quillmere;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The owner pointer is left out of QUILL_RECORD, so it is not part of the stored data and has to
// be set again after each load. SetWave dereferences it, which makes Initialize a precondition.
struct Progress : IQuillSaveData {
    int wave = 0;
    std::string hero;
    QUILL_RECORD(Progress, wave, hero)

    ISaveDataHandler* owner = nullptr;
    void Initialize(ISaveDataHandler* handler) override { owner = handler; }
    void SetWave(int value) {
        wave = value;
        owner->SetIsDirtySaveData(true);
    }
};

struct ProgressSettings {
    int maxWave = 30;
};

class ProgressService : public BaseQuillService<Progress, ProgressSettings> {
public:
    std::string ServiceKey() const override { return "Progress"; }
    const std::optional<Progress>& State() const { return state; }
    // Dereferences the optional unchecked, so a record must exist before this is called.
    Progress& MutableState() { return *state; }
};

// Version 2 keeps only the hero; version-1 data held the hero as plain text.
class ProgressServiceV2 : public ProgressService {
public:
    int ServiceSaveVersion() const override { return 2; }
    // Takes the old text as it is instead of decoding it, and leaves wave at 0. The returned
    // record has no owner yet; the upgrade test expects the service to have set it afterwards.
    std::optional<Progress> HandleUpgrade(const SaveDataWrapper& loaded) override {
        upgradedFrom = loaded.version;
        Progress progress;
        progress.hero = loaded.data.value_or("");
        return progress;
    }
    int upgradedFrom = -1;
};

SaveDataWrapper Envelope(std::optional<std::string> data, int version) {
    SaveDataWrapper wrapper;
    wrapper.data = std::move(data);
    wrapper.version = version;
    return wrapper;
}

// Gives the text a service is expected to store for these values. The fields are assigned directly
// because this record has no owner, which SetWave would need.
std::string Encoded(int wave, std::string hero) {
    Progress progress;
    progress.wave = wave;
    progress.hero = std::move(hero);
    return SerializationUtility::SerializeToBase64(progress, false, nullptr);
}

TEST(PersistedServiceTest, ANewRecordIsOwnedDirtyAndWrittenAsBase64Xml) {
    ProgressService service;
    service.CreateNewSaveData();
    ASSERT_TRUE(service.State());
    EXPECT_EQ(service.State()->owner, &service.SaveDataHandler());
    EXPECT_TRUE(service.IsDirtySaveData());
    service.MutableState().SetWave(4);
    const std::optional<std::string> text = service.GetSaveData();
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, Encoded(4, ""));

    service.SetIsDirtySaveData(false);
    EXPECT_FALSE(service.GetSaveData()) << "a clean service writes nothing";
    // The change reaches the service through the record's owner pointer, which marks it dirty
    // again and makes it give out text.
    service.MutableState().SetWave(5);
    EXPECT_TRUE(service.GetSaveData());
}

// One envelope and the state expected after loading it. A wave of 0 stands for a newly created
// record, since the stored ones use 7, 8 and 9.
struct LoadCase {
    const char* name;
    std::optional<SaveDataWrapper> loaded;
    std::optional<int> wave;  // absent: no record
    bool dirty;
    bool error;
};

TEST(PersistedServiceTest, LoadingAnEnvelope) {
    // The service's own version is 1. Version 3 is decoded like the current one and stays clean,
    // as nothing needs rewriting. Version 0 needs an upgrade this service does not provide, so no
    // record results although the flag is set. Text that cannot be decoded leaves neither a record
    // nor a dirty flag.
    const LoadCase cases[] = {
        {"nothing stored", std::nullopt, 0, true, false},
        {"no text", Envelope(std::nullopt, 1), 0, true, false},
        {"empty text", Envelope("", 1), 0, true, false},
        {"white space", Envelope(" \t\r\n", 1), 0, true, false},
        {"current version", Envelope(Encoded(7, "Ash"), 1), 7, false, false},
        {"newer version", Envelope(Encoded(8, "Ash"), 3), 8, false, false},
        {"older version without an upgrade", Envelope(Encoded(9, "Ash"), 0), std::nullopt, true,
         true},
        {"unreadable text", Envelope("not base64!", 1), std::nullopt, false, true},
        {"base64 of something else", Envelope("PGE+PC9hPg==", 1), std::nullopt, false, true},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressService service;
        service.Initialize();  // no Core: nothing to register with
        // Created after Initialize, so that the messages counted below come from the load alone.
        engine::LogCapture log;
        service.LoadSaveDataWrapper(c.loaded);
        EXPECT_EQ(service.IsDirtySaveData(), c.dirty);
        EXPECT_EQ(service.IsInitialized(), c.wave.has_value());
        if (c.wave) {
            ASSERT_TRUE(service.State());
            EXPECT_EQ(service.State()->wave, *c.wave);
            EXPECT_EQ(service.State()->owner, &service.SaveDataHandler());
        } else {
            EXPECT_FALSE(service.State());
        }
        if (c.error) {
            EXPECT_THAT(log.messages(),
                        ElementsAre("[ARENA][Progress]: Unable to deserialize save data!"));
        } else {
            EXPECT_THAT(log.messages(), IsEmpty());
        }
    }
}

TEST(PersistedServiceTest, AnOlderEnvelopeGoesThroughTheUpgradeHookAndIsWrittenAgain) {
    ProgressServiceV2 service;
    // Version 1 is below the service's 2, so the plain "Ash" goes to the hook and is not decoded
    // as a stored record.
    service.ReloadSaveDataWrapper(Envelope("Ash", 1));
    EXPECT_EQ(service.upgradedFrom, 1);
    ASSERT_TRUE(service.State());
    EXPECT_EQ(service.State()->hero, "Ash");
    EXPECT_EQ(service.State()->owner, &service.SaveDataHandler());
    EXPECT_TRUE(service.IsDirtySaveData());
    EXPECT_EQ(service.SaveDataVersion(), 2);
    // The dirty flag set by the upgrade makes the service write the record in its present
    // encoding, with wave 0 because the hook did not fill it.
    EXPECT_EQ(service.GetSaveData(), Encoded(0, "Ash"));
}

// Two runs of the app on one data folder, each with its own Core, manager and service.
struct PersistedServiceBootTest : ::testing::Test {
    quill::test::LocalClock clock;
    engine::Runtime rt;
    quill::test::SaveFolder folder;
    ~PersistedServiceBootTest() override { engine::Application::ResetForTests(); }

    // The core holds pointers to the manager and the service. Being declared last, it is destroyed
    // first, while both still exist.
    struct Run {
        SaveGameManager manager;
        ProgressService service;
        Core core;
        explicit Run(const quill::test::SaveFolder& folder) {
            manager.secure = folder.Storage();
            core.save = &manager;
            core.serviceCreators = {&service};
        }
        // A failed ASSERT returns from the test early, and the run still quits through here. The
        // check skips OnQuit when this core is no longer the current instance.
        ~Run() {
            if (Core::Instance() == &core) core.OnQuit();
        }
        std::string Stored() { return manager.secure.GetString("Progress", ""); }
    };
};

TEST_F(PersistedServiceBootTest, TheServiceRegistersAtBootAndALoadedRecordIsNotWrittenAgain) {
    {
        // The inner scope ends the first run completely before the second core starts on the same
        // folder.
        Run first(folder);
        first.core.Initialize();
        EXPECT_EQ(first.manager.DataHandlers().size(), 1u);
        ASSERT_TRUE(first.service.IsInitialized());
        first.service.MutableState().SetWave(3);
        first.core.OnQuit();
        EXPECT_FALSE(first.service.IsInitialized())
            << "disabled at shutdown: the record is dropped";
        EXPECT_FALSE(first.service.State());
    }
    Run second(folder);
    second.core.Initialize();
    ASSERT_TRUE(second.service.IsInitialized());
    EXPECT_EQ(second.service.State()->wave, 3);
    EXPECT_FALSE(second.service.IsDirtySaveData());
    // Kept for comparison: the save after the unmarked change to 99 succeeds but must leave this
    // text as it is. Once SetWave(4) has marked the service dirty, the next save replaces it.
    const std::string stored = second.Stored();
    second.service.MutableState().wave = 99;  // changed without marking the owner dirty
    ASSERT_TRUE(second.manager.SaveGame());
    EXPECT_EQ(second.Stored(), stored);
    second.service.MutableState().SetWave(4);
    ASSERT_TRUE(second.manager.SaveGame());
    const auto envelope =
        second.manager.secure.GetObject<SaveDataWrapper>("Progress", std::nullopt);
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->data, Encoded(4, ""));
}

}  // namespace
