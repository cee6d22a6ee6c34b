/*
 * Tests the record of the player's consent answers: how it changes, whom it notifies, and how it
 * is saved, loaded and replaced. Some tests boot a full Core over a real store in a temporary
 * folder, so that a record travels through the save manager; others build the service alone and
 * hand it wrappers directly. Two rules run through them: a denial is an answer just as an
 * acceptance is, and loading a record never notifies listeners.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "src/consent/UserConsentService.h"
#include "src/consent/UserConsentSettings.h"
#include "tests/src/consent/ConsentFixture.h"

namespace Quillmere {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Types = UserConsentService::ConsentTypes;
using Status = UserConsentService::ConsentStatus;

using UserConsentServiceTest = quill::test::ConsentFixture;

TEST_F(UserConsentServiceTest, ANewRecordAsksForBothAndEachChangeIsHeardOnce) {
    UserConsentService& service = Boot();
    Listen(service);
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_THAT(service.GetNecessaryConsent(), ElementsAre(Types::GDPR, Types::AgeRestricted));

    service.SetConsentStatus(Types::GDPR, false);
    EXPECT_EQ(service.GdprAccepted(), Status::Denied);
    // Denied takes the type off the list as well; only an undefined status is asked about.
    EXPECT_THAT(service.GetNecessaryConsent(), ElementsAre(Types::AgeRestricted));
    service.SetConsentStatus(Types::GDPR, true);
    service.SetConsentStatus(Types::GDPR, true);
    service.SetConsentStatus(Types::AgeRestricted, true);
    // Four calls give three notifications: denied and accepted for GDPR, nothing for the repeated
    // acceptance, then one for the age restriction.
    EXPECT_THAT(heard, ElementsAre(Types::GDPR, Types::GDPR, Types::AgeRestricted));
    EXPECT_THAT(service.GetNecessaryConsent(), IsEmpty());
    EXPECT_EQ(service.GetConsentStatus(Types::AgeRestricted), Status::Accepted);
}

TEST_F(UserConsentServiceTest, ListenersRunInSubscriptionOrderAndARemovedOneIsSkipped) {
    UserConsentService& service = Boot();
    std::vector<std::string> calls;
    // Captured by reference, because the id exists only after the second listener has been added,
    // while the first listener already needs it.
    std::uint64_t second = 0;
    service.AddConsentChangedListener([&](Types) {
        calls.push_back("first");
        // Runs in the middle of a notification, and the second listener is skipped in that same
        // round. In the next round the id is already gone, and removing it again changes nothing.
        service.RemoveConsentChangedListener(second);
    });
    second = service.AddConsentChangedListener([&](Types) { calls.push_back("second"); });
    service.AddConsentChangedListener([&](Types) { calls.push_back("third"); });
    service.SetConsentStatus(Types::GDPR, true);
    service.SetConsentStatus(Types::AgeRestricted, true);
    EXPECT_THAT(calls, ElementsAre("first", "third", "first", "third"));
}

TEST_F(UserConsentServiceTest, AConsentTypeOutsideTheEnumerationIsRefusedWithoutEffect) {
    UserConsentService& service = Boot();
    Listen(service);
    // Values below and above the enumeration; the cast lets them reach the service as if they were
    // real types.
    for (const std::int32_t value : {2, -1, 99}) {
        SCOPED_TRACE(value);
        const auto type = static_cast<Types>(value);
        const std::string expected = "consentType";
        try {
            service.SetConsentStatus(type, true);
            ADD_FAILURE() << "SetConsentStatus accepted it";
        } catch (const std::out_of_range& e) {
            // The message has to name both the parameter and the refused number, for example
            // "consentType" and "99".
            EXPECT_THAT(e.what(), HasSubstr(expected));
            EXPECT_THAT(e.what(), HasSubstr(std::to_string(value)));
        }
        EXPECT_THROW(service.GetConsentStatus(type), std::out_of_range);
        EXPECT_THROW(service.GetConsentText(type), std::out_of_range);
    }
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_THAT(service.GetNecessaryConsent(), ElementsAre(Types::GDPR, Types::AgeRestricted));
}

TEST_F(UserConsentServiceTest, TextsComeFromTheSettingsAndMissingSettingsAreLogged) {
    creator.settings->GdprText = "We process data.";
    UserConsentService& service = Boot();
    EXPECT_EQ(service.GetConsentText(Types::GDPR), "We process data.");
    // No age restriction text was set above, so this is what a default-constructed settings object
    // supplies.
    EXPECT_EQ(service.GetConsentText(Types::AgeRestricted), "AgeRestrictedText");

    engine::LogCapture log;
    // Missing settings do not stop construction: they are logged once, and the text lookup then
    // returns an empty string.
    UserConsentService bare(nullptr);
    EXPECT_THAT(log.messages(), ElementsAre("[ARENA][UserConsent]: Settings are null!"));
    EXPECT_EQ(bare.GetConsentText(Types::GDPR), "");
}

TEST_F(UserConsentServiceTest, AStoredRecordLoadsAtBootWithoutNotifying) {
    StoreConsent(R"({"GdprAccepted":1,"AgeRestrictedAccepted":1})");
    UserConsentService& service = Boot();
    EXPECT_EQ(service.GdprAccepted(), Status::Accepted);
    EXPECT_EQ(service.AgeRestrictedAccepted(), Status::Accepted);
    EXPECT_THAT(service.GetNecessaryConsent(), IsEmpty());

    // A reload hands the same record over again: still nothing is raised.
    Listen(service);
    // Restart keeps the service object and reloads the saves, so the reference and the listener
    // added above remain in use.
    Core::Restart();
    EXPECT_EQ(service.GdprAccepted(), Status::Accepted);
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(UserConsentServiceTest, GivenConsentSurvivesASaveAndTheNextBoot) {
    {
        UserConsentService& service = Boot();
        service.SetConsentStatus(Types::GDPR, true);
        service.SetConsentStatus(Types::AgeRestricted, false);
        const std::optional<std::string> text = service.GetSaveData();
        ASSERT_TRUE(text);
        // Accepted is written as 1 and Denied as 0. Comparing the exact text pins the member names
        // and numbers that a later boot has to read back.
        EXPECT_EQ(*text, R"({"GdprAccepted":1,"AgeRestrictedAccepted":0})");
        EXPECT_TRUE(service.IsDirtySaveData());
        service.SetIsDirtySaveData(false);
        EXPECT_TRUE(service.IsDirtySaveData()) << "consent is written at every save";
        // Quitting writes the save and gives up the Core instance; without it the second Core
        // below would be refused.
        core.OnQuit();
    }
    Core next;
    SaveGameManager nextManager;
    // A new manager on the same folder, so the answers have to come back through the store.
    nextManager.secure = folder.Storage();
    next.save = &nextManager;
    next.serviceCreators = {&creator};
    next.Initialize();
    UserConsentService* service = Core::GetService<UserConsentService>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->GdprAccepted(), Status::Accepted);
    EXPECT_EQ(service->AgeRestrictedAccepted(), Status::Denied);
    EXPECT_THAT(service->GetNecessaryConsent(), IsEmpty());
    // The fixture's destructor only quits its own core, so this one has to quit before it goes out
    // of scope.
    next.OnQuit();
}

// Anything that is not a readable record must not pass for consent: the player is asked again.
TEST_F(UserConsentServiceTest, AnUnreadableStoredRecordIsLoggedAndReplacedByANewOne) {
    // Covers text that is not JSON, JSON that is not an object, a member of the wrong type, a
    // number that is no known status, and a fraction.
    const char* const records[] = {
        "not json",
        "",
        R"([1, 1])",
        R"({"GdprAccepted":"yes","AgeRestrictedAccepted":1})",
        R"({"GdprAccepted":5,"AgeRestrictedAccepted":1})",
        R"({"GdprAccepted":1,"AgeRestrictedAccepted":1.5})",
    };
    for (const char* record : records) {
        SCOPED_TRACE(record);
        UserConsentService service(std::make_shared<UserConsentSettings>());
        // Starts from an accepted state, so a failed load that left the old record in place would
        // be noticed. The listener is added afterwards, to hear only what the load raises.
        service.SetConsentStatus(Types::GDPR, true);
        Listen(service);
        SaveDataWrapper wrapper;
        wrapper.data = record;
        wrapper.version = 1;
        engine::LogCapture log;
        service.LoadSaveDataWrapper(wrapper);
        EXPECT_TRUE(log.Contains("[UserConsent]: Stored consent could not be read"));
        // One bad member discards the whole record: in the last case GdprAccepted is a valid 1,
        // yet it ends up Undefined because the other member is 1.5.
        EXPECT_EQ(service.GdprAccepted(), Status::Undefined);
        EXPECT_THAT(service.GetNecessaryConsent(), ElementsAre(Types::GDPR, Types::AgeRestricted));
        EXPECT_THAT(heard, IsEmpty());
    }
}

TEST_F(UserConsentServiceTest, MissingMembersStayUndefinedAndAReloadWithoutDataStartsAfresh) {
    UserConsentService service(std::make_shared<UserConsentSettings>());
    SaveDataWrapper wrapper;
    wrapper.data = R"({"AgeRestrictedAccepted":0})";
    wrapper.version = 1;
    service.LoadSaveDataWrapper(wrapper);
    // An absent member is not an error: the readable one is kept, and only the absent one is asked
    // for.
    EXPECT_EQ(service.GdprAccepted(), Status::Undefined);
    EXPECT_EQ(service.AgeRestrictedAccepted(), Status::Denied);
    EXPECT_THAT(service.GetNecessaryConsent(), ElementsAre(Types::GDPR));

    // A reload without data does not keep the loaded answers; the earlier Denied goes back to
    // Undefined.
    service.ReloadSaveDataWrapper(std::nullopt);
    EXPECT_EQ(service.AgeRestrictedAccepted(), Status::Undefined);
    EXPECT_THAT(service.GetNecessaryConsent(), ElementsAre(Types::GDPR, Types::AgeRestricted));
}

}  // namespace
}  // namespace Quillmere
