/*
 * Checks when the consent check shows its screen and when it consents by itself, with the device's
 * time zone set through TZ. A test usually picks a zone, boots the consent service, makes the
 * check and steps the runtime once so that the check runs. The check's callbacks and the service's
 * change notices go into one list, so their order can be tested.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "src/consent/CheckForGDPR.h"
#include "src/consent/UserConsentService.h"
#include "tests/src/consent/ConsentFixture.h"

namespace Quillmere {
namespace {

using ::testing::ElementsAre;
using Types = UserConsentService::ConsentTypes;
using Status = UserConsentService::ConsentStatus;

// Puts the process's zone back however the test leaves it.
class ZoneGuard {
public:
    ZoneGuard() {
        // Copied into a string, because the pointer from getenv may no longer be valid once setenv
        // has run.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    ~ZoneGuard() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            // An unset variable means the system's own zone while an empty one may mean UTC, so
            // the two are restored differently.
            unsetenv("TZ");
        }
        // The C library keeps the zone it last read; this makes it read TZ again.
        tzset();
    }
    static void Use(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

struct CheckForGDPRTest : quill::test::ConsentFixture {
    ZoneGuard zone;
    std::vector<std::string> events;

    // The check runs at the next step, so the region setting and the listeners added after
    // AddComponent are still in time.
    CheckForGDPR& MakeCheck(bool checkRegion) {
        engine::GameObject& go = engine::GameObject::Create("CheckForGDPR");
        auto& check = go.AddComponent<CheckForGDPR>();
        check.checkRegionForGdpr = checkRegion;
        check.onPushGdpr.AddListener([this] { events.push_back("push"); });
        check.onConsentToGdpr.AddListener([this] { events.push_back("consent"); });
        return check;
    }
    // Called after Boot, so the list holds only changes made from then on.
    void RecordChanges(UserConsentService& service) {
        service.AddConsentChangedListener(
            [this](Types type) { events.push_back("changed " + FormatEnumName(type)); });
    }
};

// The cases close in on the edges: three and a half hours east is inside and four is outside; one
// and a half hours west is inside and two is outside. The zones have no summer time, so the result
// does not depend on the date.
TEST_F(CheckForGDPRTest, DeviceOffsetsInsideAndOutsideTheGdprZones) {
    // POSIX zones count west of Greenwich as positive: "QQQ-3:30" is three and a half hours east.
    const std::pair<const char*, bool> cases[] = {
        {"QQQ-1", true},  {"QQQ-3:30", true},  {"QQQ+1:30", true}, {"QQQ0", true},
        {"QQQ-4", false}, {"QQQ-5:30", false}, {"QQQ+3", false},   {"QQQ+2", false},
    };
    for (const auto& [tz, within] : cases) {
        SCOPED_TRACE(tz);
        ZoneGuard::Use(tz);
        EXPECT_EQ(CheckForGDPR::IsCountryWithinGdprTimezone(), within);
    }
}

TEST_F(CheckForGDPRTest, OutsideTheZonesTheCheckConsentsItselfAgeRestrictionFirst) {
    ZoneGuard::Use("QQQ-5:30");
    UserConsentService& service = Boot();
    RecordChanges(service);
    MakeCheck(true);
    rt.Step();
    EXPECT_THAT(events, ElementsAre("changed AgeRestricted", "changed GDPR", "consent"));
    EXPECT_EQ(service.GdprAccepted(), Status::Accepted);
}

TEST_F(CheckForGDPRTest, InsideTheZonesTheScreenIsPushedAndTheConsentButtonConsents) {
    ZoneGuard::Use("QQQ-1");
    UserConsentService& service = Boot();
    RecordChanges(service);
    CheckForGDPR& check = MakeCheck(true);
    engine::GameObject& buttonObject = engine::GameObject::Create("Accept");
    // Assigned before the step, so that the check finds its button when it starts.
    check.consentButton = &buttonObject.AddComponent<engine::Button>();
    rt.Step();
    // Nothing has been consented to yet; the changes come only with the click below.
    EXPECT_THAT(events, ElementsAre("push"));

    check.consentButton->onClick.Invoke();
    EXPECT_THAT(events, ElementsAre("push", "changed AgeRestricted", "changed GDPR", "consent"));
}

TEST_F(CheckForGDPRTest, WithoutTheRegionCheckOnlyStoredConsentSkipsTheScreen) {
    // Far outside the zones: with the region check off that must not matter.
    ZoneGuard::Use("QQQ-9");
    // Only an accepted GDPR value of 1 skips the screen. The age value makes no difference: -1
    // beside it still consents, and 1 beside a GDPR value of 0 or -1 still pushes.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"GdprAccepted":1,"AgeRestrictedAccepted":1})", "consent"},
        {R"({"GdprAccepted":1,"AgeRestrictedAccepted":-1})", "consent"},
        {R"({"GdprAccepted":0,"AgeRestrictedAccepted":1})", "push"},
        {R"({"GdprAccepted":-1,"AgeRestrictedAccepted":1})", "push"},
    };
    for (const auto& [record, expected] : cases) {
        SCOPED_TRACE(record);
        StoreConsent(record);
        UserConsentService& service = Boot();
        RecordChanges(service);
        events.clear();
        CheckForGDPR& check = MakeCheck(false);
        rt.Step();
        EXPECT_THAT(events, ElementsAre(expected)) << "nothing was changed by the check";
        // The check goes and the core quits before the next round, so that round boots again with
        // its own stored record and a single check.
        engine::Object::DestroyImmediate(check.gameObject());
        core.OnQuit();
    }
}

TEST_F(CheckForGDPRTest, ACheckStartedBeforeCoreWaitsForIt) {
    ZoneGuard::Use("QQQ-1");
    MakeCheck(true);
    rt.Step();
    EXPECT_THAT(events, ::testing::IsEmpty());
    // No further step follows: booting alone must set off the waiting check.
    Boot();
    EXPECT_THAT(events, ElementsAre("push"));
}

}  // namespace
}  // namespace Quillmere
