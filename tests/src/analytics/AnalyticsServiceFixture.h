#pragma once
// A Core booted with the real consent service and an analytics service over two recording
// platforms (Firebase, then DeltaDNA), on a data folder of its own with the real save-game
// manager; and a helper that boots again on the same folder, as the next run of the app.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "src/analytics/AnalyticsService.h"
#include "src/analytics/StandardProperties.h"
#include "src/consent/UserConsentService.h"
#include "src/consent/UserConsentSettings.h"
#include "src/core/Core.h"
#include "src/persistence/SaveGameManager.h"
#include "tests/src/analytics/RecordingAnalyticsPlatform.h"
#include "tests/src/core/CoreFixture.h"

namespace quill::test {

using Quillmere::Platform;
using ConsentTypes = Quillmere::UserConsentService::ConsentTypes;

// One run of the app: its own manager, services and Core on the folder.
struct AnalyticsBoot {
    Journal journal;
    Quillmere::SaveGameManager manager;
    std::shared_ptr<RecordingAnalyticsPlatform> firebase =
        std::make_shared<RecordingAnalyticsPlatform>(Platform::Firebase, journal);
    std::shared_ptr<RecordingAnalyticsPlatform> deltaDna =
        std::make_shared<RecordingAnalyticsPlatform>(Platform::DeltaDNA, journal);
    std::shared_ptr<Quillmere::UserConsentService> consent =
        std::make_shared<Quillmere::UserConsentService>(
            std::make_shared<Quillmere::UserConsentSettings>());
    std::shared_ptr<Quillmere::AnalyticsService> analytics =
        std::make_shared<Quillmere::AnalyticsService>(
            Quillmere::AnalyticsService::PlatformList{firebase, deltaDna});
    FixedCreator consentCreator{consent};
    FixedCreator analyticsCreator{analytics};
    Quillmere::Core core;

    explicit AnalyticsBoot(const SaveFolder& folder) {
        manager.secure = folder.Storage();
        core.save = &manager;
        core.serviceCreators = {&consentCreator, &analyticsCreator};
    }
    ~AnalyticsBoot() {
        if (Quillmere::Core::Instance() == &core) core.OnQuit();
    }
    AnalyticsBoot(const AnalyticsBoot&) = delete;
    AnalyticsBoot& operator=(const AnalyticsBoot&) = delete;

    void Boot() {
        core.Initialize();
        ASSERT_TRUE(core.IsInitialized());
    }
};

struct AnalyticsServiceFixture : ::testing::Test {
    LocalClock clock;
    engine::Runtime rt;
    SaveFolder folder;

    AnalyticsServiceFixture() { Quillmere::StandardProperties::ResetForTests(); }
    ~AnalyticsServiceFixture() override {
        Quillmere::StandardProperties::ResetForTests();
        engine::Application::ResetForTests();
    }
};

}  // namespace quill::test
