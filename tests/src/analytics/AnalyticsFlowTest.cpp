// The game's analytics as a player meets them: the real scenes, the real consent screen, the real
// client posting to a collect server on loopback.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/core/CoreAsset.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Toggle.h"
#include "src/analytics/AnalyticsService.h"
#include "src/analytics/AnalyticsServiceCreator.h"
#include "src/analytics/deltadna/client/Client.h"
#include "src/consent/UI_GDPRScreen.h"
#include "src/consent/UserConsentService.h"
#include "src/core/Core.h"
#include "src/core/Settings.h"
#include "src/persistence/AESEncryption.h"
#include "tests/support/LocalClock.h"
#include "tests/support/TestSupport.h"
#include "tests/src/analytics/CollectServer.h"

namespace {

using Quillmere::UserConsentService;
using Status = UserConsentService::ConsentStatus;

// Sets the device's time zone for the test (the consent check reads it).
struct Zone {
    // Must be constructed before Boot, because the consent check runs during start-up. The C
    // library picks up a changed TZ for certain only after tzset.
    explicit Zone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    // Ends the zone with the test's scope, again telling the C library to look at TZ afresh.
    ~Zone() {
        unsetenv("TZ");
        tzset();
    }
};

// Member order matters: the settings path needs the folder, and the server is already listening
// when the constructor writes its address into the settings. Both outlive the runtime.
struct AnalyticsFlowTest : ::testing::Test {
    quill::test::TempDir dir;
    quill::test::LocalClock clock;
    quill::test::CollectServer server;
    std::string settingsFile = (dir / "settings.json").string();
    std::unique_ptr<engine::Runtime> rt;

    // The settings are written for each test because the server's port is known only once it has
    // bound. The short upload interval lets events go out within a few frames.
    AnalyticsFlowTest() {
        engine::Application::ResetForTests();
        engine::Application::SetPersistentDataPath(dir.str());
        const std::string mask = "AnalyticsFlow";
        std::ofstream(settingsFile) << R"({"storage": {"key1": ")"
                                    << Quillmere::AESEncryption::GenerateKeyMaterial(mask)
                                    << R"(", "key2": ")" << mask << R"("}, "analytics": {"collectUrl": ")"
                                    << server.url() << R"(", "uploadIntervalSeconds": 0.05}})";
    }
    // Quitting is announced while the runtime still exists, and only if Boot created one. The
    // preferences are closed before the temporary folder goes away with the members.
    ~AnalyticsFlowTest() override {
        if (rt) engine::Application::NotifyQuitting();
        rt.reset();
        engine::PlayerPrefs::Close();
        engine::Application::ResetForTests();
    }
    // The core gets its settings before the first scene loads. A failed assertion here returns
    // from this helper only, not from the test that called it.
    void Boot() {
        content::ConfigureCore(Quillmere::Settings::Load(settingsFile));
        rt = std::make_unique<engine::Runtime>();
        content::RegisterAll(*rt);
        ASSERT_TRUE(engine::SceneManager::LoadScene(content::kFirstScene));
        rt->Steps(2);
    }
    UserConsentService& Consent() { return *Quillmere::Core::GetService<UserConsentService>(); }
    // Searches anew at each call, so the result is null once the screen has closed.
    Quillmere::UI_GDPRScreen* Screen() {
        return engine::FindObjectOfType<Quillmere::UI_GDPRScreen>();
    }
    // A player's tap: the mouse over the control, pressed and lifted a frame apart.
    void Tap(const engine::Component& control) {
        engine::InputSource::MoveMouse(
            engine::RectTransformUtility::WorldToScreenPoint(nullptr, control.transform().position()));
        // The new position gets a frame of its own before the button goes down.
        rt->Step();
        engine::InputSource::PressMouseButton(0);
        rt->Step();
        engine::InputSource::ReleaseMouseButton(0);
        rt->Steps(2);
    }
    // Flattens the batches into one list, since how events are grouped into requests depends on
    // upload timing.
    std::vector<std::string> Received() {
        std::vector<std::string> names;
        for (const auto& batch : server.batches())
            names.insert(names.end(), batch.begin(), batch.end());
        return names;
    }
};

TEST_F(AnalyticsFlowTest, InAGdprZoneNothingIsTrackedUntilThePlayerAcceptsThenPlayTimeReachesTheServer) {
    // Lives to the end of the test, so the zone holds for the whole run.
    Zone berlin("Europe/Berlin");
    Boot();
    auto& client = Quillmere::ddna::Client::Instance();
    ASSERT_NE(Screen(), nullptr) << "the consent screen shows";
    EXPECT_EQ(Consent().GdprAccepted(), Status::Undefined);
    rt->StepSeconds(4);  // the game scene loads beneath the screen
    EXPECT_FALSE(Quillmere::AnalyticsServiceCreator::Instance()->IsTracking());
    EXPECT_FALSE(client.HasStarted());
    // Not even a start-up request may leave the device before consent.
    EXPECT_TRUE(server.requests().empty());

    Quillmere::UI_GDPRScreen* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->accept->gameObject().activeInHierarchy()) << "hidden until the toggle";
    Tap(*screen->accept);  // nothing to hit yet
    EXPECT_EQ(Consent().GdprAccepted(), Status::Undefined);
    // The toggle comes first because it is what makes the accept button active, and an inactive
    // button takes no tap.
    Tap(*screen->toggle);
    Tap(*screen->accept);
    EXPECT_EQ(Consent().GdprAccepted(), Status::Accepted);
    EXPECT_EQ(Screen(), nullptr) << "the screen closed";
    EXPECT_TRUE(Quillmere::AnalyticsServiceCreator::Instance()->IsTracking());
    EXPECT_TRUE(client.HasStarted());

    // A little over a minute of play: minute 1 is one of the tracked minutes.
    rt->StepSeconds(62);
    // Pushes out what is still queued before the server's record is read.
    ASSERT_TRUE(client.Flush());
    std::vector<std::string> names = Received();
    EXPECT_EQ(std::count(names.begin(), names.end(), "startVersion"), 1);
    ASSERT_EQ(std::count(names.begin(), names.end(), "minutesPlayed"), 1);
    // Without this flag the loop would pass even if it met no such event. The parameters have to
    // be read from the request bodies, as Received keeps just the names.
    bool sawMinute = false;
    for (const auto& request : server.requests()) {
        const nlohmann::json body = request.json();
        for (const auto& event : body["eventList"]) {
            if (event["eventName"] != "minutesPlayed") continue;
            EXPECT_EQ(event["eventParams"]["minutesPassed"], 1);
            EXPECT_GT(event["eventParams"]["averageFPS"].get<double>(), 50.0);
            sawMinute = true;
        }
    }
    EXPECT_TRUE(sawMinute);

    // Withdrawing consent: the queue is cleared, the service is asked to forget the player, and
    // nothing more is sent.
    Consent().SetConsentStatus(UserConsentService::ConsentTypes::GDPR, false);
    EXPECT_FALSE(client.HasStarted());
    EXPECT_EQ(client.QueuedCount(), 0u);
    // The request travels to the server on its own time, so its arrival is polled for.
    ASSERT_TRUE(quill::test::Eventually([&] {
        const auto all = Received();
        return std::find(all.begin(), all.end(), "ddnaForgetMe") != all.end();
    }));
    // Counted only after the forget request has arrived; otherwise that request would look like
    // tracking that went on after consent was withdrawn.
    const std::size_t before = server.requests().size();
    // Over a minute of play, long enough for many upload intervals to pass.
    rt->StepSeconds(61);
    EXPECT_EQ(server.requests().size(), before);
}

// No tap is made here: consent is already given when Boot returns, and tracking runs from it.
TEST_F(AnalyticsFlowTest, OutsideTheGdprZonesConsentIsGivenWithoutTheScreen) {
    Zone tokyo("Asia/Tokyo");
    Boot();
    EXPECT_EQ(Consent().GdprAccepted(), Status::Accepted);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_TRUE(Quillmere::AnalyticsServiceCreator::Instance()->IsTracking());
}

}  // namespace
