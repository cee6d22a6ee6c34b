/*
 * Checks the life cycle of Core: boot, restart, pause, quit, service lookup, time and the
 * component that starts it. The CoreFixture tests use services and a save manager that write to
 * one journal, so the order of steps is compared as a list of strings. Core is reached through a
 * static instance, so one core has to quit before another can boot. The last fixture swaps in the
 * real save manager and boots twice on one data folder to compare what is stored.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "src/core/Core.h"
#include "src/core/CoreBehaviour.h"
#include "src/persistence/CoreSaveUpgrade_4_0_0.h"
#include "src/persistence/SaveGameManager.h"
#include "src/time/UnbiasedTime.h"
#include "tests/src/core/CoreFixture.h"

using namespace Quillmere;
using ::testing::ElementsAre;

namespace {

using quill::test::CoreFixture;
using quill::test::NotingService;
using quill::test::RecordingSaveManager;

// A service added during InjectServices is initialized after those from the creators. The save
// data is loaded only once the services and the onInitialize listeners have run, and the
// subscribers come last, when the state already reads Initialized.
TEST_F(CoreFixture, BootRunsEveryStepInOrderThenTheWaitingSubscribers) {
    auto injected = std::make_shared<NotingService>(journal, "injected");
    core.InjectServices += [&] {
        journal.push_back("inject");
        core.AddService(injected);
    };
    core.onInitialize.push_back(&listener);
    core.editorStackTraceVerbosity.log = engine::StackTraceLogType::Full;
    Core::OnInitialized().AddListener([&] {
        journal.push_back(std::string("subscriber 1, initialized ") +
                          (Core::Instance()->IsInitialized() ? "yes" : "no"));
    });
    Core::OnInitialized().AddListener([&] { journal.push_back("subscriber 2"); });

    core.Initialize();
    EXPECT_THAT(journal, ElementsAre("save.Initialize", "inject", "a.Initialize", "b.Initialize",
                                     "injected.Initialize", "listener", "save.CreateOrLoad(skip)",
                                     "subscriber 1, initialized yes", "subscriber 2"));
    EXPECT_EQ(Core::OnInitialized().waitingCount(), 0);
    EXPECT_EQ(Core::Instance(), &core);
    EXPECT_EQ(core.State(), InitializationState::Initialized);
    EXPECT_EQ(engine::Application::GetStackTraceLogType(engine::LogType::Log),
              engine::StackTraceLogType::Full);
}

// With the core already up, AddListener calls back at once and returns 0, as there is no entry to
// remove later; a restart therefore does not call it again.
TEST_F(CoreFixture, SubscribingAfterTheBootRunsOnceAtOnceAndIsNotKept) {
    core.Initialize();
    int calls = 0;
    EXPECT_EQ(Core::OnInitialized().AddListener([&] { ++calls; }), 0u);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Core::OnInitialized().waitingCount(), 0);
    Core::Restart();
    EXPECT_EQ(calls, 1);
    // Saving is switched off while the services restart and the data is reloaded, and back on only
    // afterwards.
    EXPECT_THAT(quill::test::After(journal, "save.CreateOrLoad(skip)"),
                ElementsAre("save.EnableSaveGame(false)", "a.Restart", "b.Restart", "save.Reload",
                            "save.EnableSaveGame(true)"));
    EXPECT_EQ(core.State(), InitializationState::Initialized);
}

TEST_F(CoreFixture, AFailingServiceStopsTheBootWhereItIs) {
    auto failing = std::make_shared<quill::test::FailingService>(journal, "failing");
    // Injected, so it comes after a and b, whose entries show that services already started are
    // not disabled when the boot fails.
    core.InjectServices += [&] { core.AddService(failing); };
    bool notified = false;
    const auto id = Core::OnInitialized().AddListener([&] { notified = true; });
    try {
        core.Initialize();
        FAIL() << "the boot went on";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Core Service failed to initialize: FailingService");
    }
    // The failed core remains the instance, which is why the fixture's destructor still quits it.
    EXPECT_EQ(core.State(), InitializationState::Initializing);
    EXPECT_EQ(Core::Instance(), &core);
    EXPECT_FALSE(notified);
    EXPECT_THAT(journal, ElementsAre("save.Initialize", "a.Initialize", "b.Initialize"));
    // The callback refers to a local of this test and would otherwise go on waiting in the list,
    // which is reached statically.
    Core::OnInitialized().RemoveListener(id);
}

// A second call on the running core is ignored without a journal entry; a second core is refused
// with a log message and keeps its state.
TEST_F(CoreFixture, RepeatedOrCompetingInitializeIsRefused) {
    core.Initialize();
    journal.clear();
    core.Initialize();
    EXPECT_TRUE(journal.empty());
    Core other;
    engine::LogCapture log;
    other.Initialize();
    EXPECT_THAT(log.messages(), ElementsAre("[ARENA][Core]: A different Core already exists! This is crazy!"));
    EXPECT_EQ(Core::Instance(), &core);
    EXPECT_EQ(other.State(), InitializationState::NotInitialized);
}

TEST_F(CoreFixture, PauseSavesOnlyWhenGoingToTheBackground) {
    core.Initialize();
    journal.clear();
    core.OnPause(true);
    core.OnPause(false);
    EXPECT_THAT(journal, ElementsAre("save.SaveGame"));
}

TEST_F(CoreFixture, QuitSavesShutsDownAndAllowsANewBoot) {
    core.Initialize();
    journal.clear();
    save.throwOnSave = true;
    engine::LogCapture log;
    // The exception from the save is logged and the shutdown goes on: services are disabled in
    // creation order, then the save manager is shut down.
    core.OnQuit();
    EXPECT_THAT(journal, ElementsAre("save.SaveGame", "a.Disable", "b.Disable", "save.Shutdown"));
    EXPECT_THAT(log.messages(engine::LogType::Exception), ElementsAre("std::runtime_error: disk full"));
    EXPECT_EQ(core.State(), InitializationState::ShutDown);
    EXPECT_EQ(Core::Instance(), nullptr);
    EXPECT_EQ(Core::GetService<NotingService>(), nullptr);
    EXPECT_TRUE(log.Contains("[ARENA][Core]: Core instance could not be found!"));
    // Without this the fixture's destructor, which quits the rebooted core, would run into the
    // throwing save again.
    save.throwOnSave = false;
    core.Initialize();
    EXPECT_TRUE(core.IsInitialized());
}

TEST_F(CoreFixture, ServiceLookupThroughCore) {
    engine::LogCapture log;
    EXPECT_EQ(Core::GetService<quill::test::TickingService>(), nullptr);
    core.Initialize();
    EXPECT_EQ(Core::GetService<quill::test::TickingService>(), b.get());
    // Lookup works by interface too: b alone is IUpdatable. Asking for IQuillService, which a and
    // b both are, throws instead of picking one.
    EXPECT_EQ(Core::GetService<IUpdatable>(), b.get());
    EXPECT_THROW(Core::GetService<IQuillService>(), std::logic_error);
    EXPECT_EQ(log.messages().front(), "[ARENA][Core]: Core instance could not be found!");
}

TEST_F(CoreFixture, CurrentTimeIsTheClocksAndSurvivesTheClocksObject) {
    core.Initialize();
    clock.AdoptNetworkTime(rt);
    UnbiasedTime* first = core.unbiasedTime();
    ASSERT_NE(first, nullptr);
    // Exact equality asks that two reads in a row give the same value, so the clock must not move
    // on between them.
    EXPECT_EQ(Core::CurrentTimeUtc(), first->UtcNow());
    EXPECT_EQ(Core::CurrentTimeLocal(), first->Now());
    EXPECT_TRUE(Core::TimeConfidenceHigh());

    engine::Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(core.unbiasedTime(), nullptr);
    // A new clock takes over, reading the device until a server answers it.
    const DateTime before = DateTime::UtcNow();
    const DateTime now = Core::CurrentTimeUtc();
    EXPECT_GE(now, before);
    EXPECT_LE(now, DateTime::UtcNow());
    EXPECT_FALSE(Core::TimeConfidenceHigh());
}

TEST_F(CoreFixture, StackTraceRecordFollowsThePlatform) {
    core.androidStackTraceVerbosity.error = engine::StackTraceLogType::None;
    core.iosStackTraceVerbosity.error = engine::StackTraceLogType::Full;
    const std::pair<engine::RuntimePlatform, engine::StackTraceLogType> cases[] = {
        {engine::RuntimePlatform::Android, engine::StackTraceLogType::None},
        {engine::RuntimePlatform::iPhone, engine::StackTraceLogType::Full},
        {engine::RuntimePlatform::Linux, engine::StackTraceLogType::ScriptOnly},
        {engine::RuntimePlatform::Editor, engine::StackTraceLogType::ScriptOnly},
    };
    for (const auto& [platform, kind] : cases) {
        engine::Application::SetPlatform(platform);
        // Initialize does nothing on a running core, so each round quits first to have the
        // settings applied again. The platform has to be set before the boot that reads it.
        core.OnQuit();
        core.Initialize();
        EXPECT_EQ(engine::Application::GetStackTraceLogType(engine::LogType::Error), kind)
            << engine::ToString(platform);
    }
}

TEST_F(CoreFixture, BootComponentStartsCoreOnceAndForwardsTheFrame) {
    engine::LogCapture log;
    engine::GameObject::Create("empty boot").AddComponent<CoreBehaviour>();
    EXPECT_THAT(log.messages(), ElementsAre("[ARENA][Core]: No Core scriptable object has been set!"));

    rt.RegisterScene("Splash", [this](engine::Scene&) {
        engine::GameObject& holder = engine::GameObject::Create("Holder");
        engine::GameObject& boot = engine::GameObject::Create("Core", &holder.transform());
        boot.AddComponent<CoreBehaviour>().core = &core;
    });
    rt.RegisterScene("MainGame", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Splash");
    EXPECT_TRUE(core.IsInitialized());
    auto persistentNames = [&] {
        std::vector<std::string> names;
        for (auto* root : rt.persistentScene().GetRootGameObjects()) names.push_back(root->name());
        return names;
    };
    // The boot object is detached from its parent and kept across loads; so is the clock.
    EXPECT_THAT(persistentNames(), ElementsAre("Core", "UnbiasedTimeManager"));

    engine::SceneManager::LoadScene("MainGame");
    engine::SceneManager::LoadScene("Splash");  // a second boot component removes itself
    EXPECT_THAT(persistentNames(), ElementsAre("Core", "UnbiasedTimeManager"));
    journal.clear();
    // Each frame gives one b.Update and then one autosave call; a does not implement IUpdatable
    // and adds nothing. A second boot component still forwarding frames would show up as extra
    // entries.
    rt.Steps(3);
    EXPECT_THAT(journal, ElementsAre("b.Update", "save.HandleAutoSave", "b.Update",
                                     "save.HandleAutoSave", "b.Update", "save.HandleAutoSave"));
}

// Boots of the app on one data folder, each a new Core with the real save-game manager and the
// legacy conversion listed.
struct CoreSaveBootTest : ::testing::Test {
    quill::test::LocalClock clock;
    engine::Runtime rt;
    quill::test::SaveFolder folder;
    ~CoreSaveBootTest() override { engine::Application::ResetForTests(); }

    // Members are destroyed in reverse order, so core goes before the manager and upgrade it
    // points to; the destructor quits it earlier still, while they are all alive.
    struct Boot {
        SaveGameManager manager;
        CoreSaveUpgrade_4_0_0 upgrade;
        quill::test::TextHandler consent{"UserConsent"};
        Core core;
        explicit Boot(const quill::test::SaveFolder& folder) {
            manager.secure = folder.Storage();
            manager.RegisterSaveGameHandler(consent);
            core.save = &manager;
            core.onInitialize = {&upgrade};
        }
        ~Boot() {
            if (Core::Instance() == &core) core.OnQuit();
        }
    };
    static std::string Slot(int slot) {
        return engine::PlayerPrefs::GetString(slot == 0 ? "_secured_" : "_secured__1");
    }
};

TEST_F(CoreSaveBootTest, AFreshFolderGetsOneSlotAtBootAndTheNextBootWritesNothing) {
    {
        Boot first(folder);
        first.core.Initialize();
        ASSERT_TRUE(first.core.IsInitialized());
        EXPECT_EQ(quill::test::SaveFolder::CurrentSlot(), 1);
        EXPECT_FALSE(quill::test::SaveFolder::HasSlot(0));
        // A separate store reads the value back, so it shows what was written and not what the
        // manager holds in memory.
        SecureStorage stored = folder.Storage();
        stored.Initialize();
        EXPECT_EQ(stored.GetInt("CoreVersion", 0), 1);
        EXPECT_THAT(first.consent.calls, ElementsAre("new", "get"));
    }
    // Taken after the first core has quit, so a write made while quitting is part of the baseline.
    const int slot = quill::test::SaveFolder::CurrentSlot();
    const std::string slot0 = Slot(0), slot1 = Slot(1);

    Boot second(folder);
    second.core.Initialize();
    ASSERT_TRUE(second.core.IsInitialized());
    // No "get" means the handler was not asked for its data during this boot; the text checked
    // next is "fresh " plus the key, as the first boot created it.
    EXPECT_THAT(second.consent.calls, ElementsAre("load"));
    EXPECT_EQ(second.consent.text, "fresh UserConsent");
    EXPECT_EQ(quill::test::SaveFolder::CurrentSlot(), slot);
    EXPECT_EQ(Slot(0), slot0);
    EXPECT_EQ(Slot(1), slot1);
}

}  // namespace
