/*
 * Checks how a Facebook adapter, booted as an extra service beside the consent service, follows
 * the player's GDPR answer. Each test boots Core, steps one frame so that the social client
 * finishes initialising, and then reads the client's event logging flag and activation count.
 * Consent reaches the client either live through the consent service or from a record stored
 * before the boot.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/consent/FacebookConsentHandler.h"
#include "src/consent/FacebookService.h"
#include "src/consent/UserConsentService.h"
#include "src/consent/social/SocialClient.h"
#include "tests/src/consent/ConsentFixture.h"

namespace Quillmere {
namespace {

using ::testing::ElementsAre;
using Types = UserConsentService::ConsentTypes;

struct FacebookServiceTest : quill::test::ConsentFixture {
    social::SocialClient client;
    FacebookService facebook{client};

    // The adapter acts as its own creator; Boot() appends it behind the consent service's creator.
    FacebookServiceTest() { extraCreators = {&facebook}; }
    // Core disables its services at quit, the adapter among them.
    ~FacebookServiceTest() override {
        // Derived members are destroyed before the base destructor runs, so leaving the quit to
        // the base would make Core disable an adapter that is already gone. After this quit
        // Instance() is no longer this core, and the base skips its own.
        if (Core::Instance() == &core) core.OnQuit();
    }
};

TEST_F(FacebookServiceTest, TheClientCompletesItsInitialisationAtTheNextFrame) {
    std::vector<std::string> calls;
    facebook.AddInitializedListener([&] { calls.push_back("initialized"); });
    Boot();
    EXPECT_FALSE(facebook.IsInitialized());
    EXPECT_EQ(facebook.consentHandler(), nullptr);

    rt.Step();
    EXPECT_TRUE(client.IsInitialized());
    EXPECT_TRUE(facebook.IsInitialized());
    ASSERT_NE(facebook.consentHandler(), nullptr);
    EXPECT_THAT(calls, ElementsAre("initialized"));

    // Late subscribers run at once and are not kept.
    EXPECT_EQ(facebook.AddInitializedListener([&] { calls.push_back("late"); }), 0u);
    EXPECT_THAT(calls, ElementsAre("initialized", "late"));
}

TEST_F(FacebookServiceTest, LoggingAndActivationWaitForTheGdprConsent) {
    UserConsentService& service = Boot();
    rt.Step();
    EXPECT_FALSE(client.AutoLogAppEventsEnabled());
    EXPECT_EQ(client.activationCount(), 0);

    service.SetConsentStatus(Types::AgeRestricted, true);
    EXPECT_EQ(client.activationCount(), 0) << "the age restriction alone activates nothing";
    service.SetConsentStatus(Types::GDPR, true);
    EXPECT_TRUE(client.AutoLogAppEventsEnabled());
    EXPECT_EQ(client.activationCount(), 1);

    service.SetConsentStatus(Types::AgeRestricted, false);
    EXPECT_EQ(client.activationCount(), 1);
    service.SetConsentStatus(Types::GDPR, false);
    EXPECT_FALSE(client.AutoLogAppEventsEnabled());
    service.SetConsentStatus(Types::GDPR, true);
    EXPECT_EQ(client.activationCount(), 1) << "the app is activated once";
}

TEST_F(FacebookServiceTest, StoredConsentSwitchesLoggingOnAndActivatesWhenTheClientIsReady) {
    StoreConsent(R"({"GdprAccepted":1,"AgeRestrictedAccepted":-1})");
    Boot();
    rt.Step();
    EXPECT_TRUE(client.AutoLogAppEventsEnabled());
    EXPECT_EQ(client.activationCount(), 1);

    // A second boot finds the client initialised; the stored consent still applies.
    core.OnQuit();
    Boot();
    EXPECT_TRUE(facebook.IsInitialized());
    EXPECT_TRUE(client.AutoLogAppEventsEnabled());
    // The same client lives through both boots: one activation from each gives 2, so the once-only
    // rule holds per boot, not per client.
    EXPECT_EQ(client.activationCount(), 2);
}

TEST_F(FacebookServiceTest, ADisposedHandlerStopsSwitchingButThePendingActivationStays) {
    UserConsentService& service = Boot();
    rt.Step();
    // Disposed before any consent is given, so the count of 1 below cannot come from the handler.
    facebook.consentHandler()->Dispose();
    service.SetConsentStatus(Types::GDPR, true);
    EXPECT_FALSE(client.AutoLogAppEventsEnabled()) << "a disposed handler no longer follows";
    EXPECT_EQ(client.activationCount(), 1);
}

}  // namespace
}  // namespace Quillmere
