#pragma once
// A Core booted with the consent service over the real save manager and store in a temp data
// folder, on a fresh runtime; listeners' notifications are noted in order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "src/consent/UserConsentService.h"
#include "src/consent/UserConsentServiceCreator.h"
#include "src/consent/UserConsentSettings.h"
#include "src/core/Core.h"
#include "src/persistence/SaveGameManager.h"
#include "tests/support/LocalClock.h"
#include "tests/src/core/CoreFixture.h"

namespace quill::test {

struct ConsentFixture : ::testing::Test {
    using ConsentTypes = Quillmere::UserConsentService::ConsentTypes;
    using ConsentStatus = Quillmere::UserConsentService::ConsentStatus;

    LocalClock clock;
    engine::Runtime rt;
    SaveFolder folder;
    Quillmere::SaveGameManager manager;
    Quillmere::UserConsentServiceCreator creator;
    std::vector<Quillmere::ServiceCreator*> extraCreators;
    Quillmere::Core core;
    std::vector<ConsentTypes> heard;

    ConsentFixture() {
        manager.secure = folder.Storage();
        creator.settings = std::make_shared<Quillmere::UserConsentSettings>();
        core.save = &manager;
    }
    ~ConsentFixture() override {
        if (Quillmere::Core::Instance() == &core) core.OnQuit();
        engine::Application::ResetForTests();
    }

    Quillmere::UserConsentService& Boot() {
        core.serviceCreators = {&creator};
        core.serviceCreators.insert(core.serviceCreators.end(), extraCreators.begin(),
                                    extraCreators.end());
        core.Initialize();
        EXPECT_TRUE(core.IsInitialized());
        return *Quillmere::Core::GetService<Quillmere::UserConsentService>();
    }

    void Listen(Quillmere::UserConsentService& service) {
        service.AddConsentChangedListener([this](ConsentTypes type) { heard.push_back(type); });
    }

    // Puts a consent envelope into the store, as an earlier run's save would have.
    void StoreConsent(const std::string& data) {
        Quillmere::SaveGameManager writer;
        writer.secure = folder.Storage();
        TextHandler stored(Quillmere::UserConsentService::SAVE_KEY);
        writer.RegisterSaveGameHandler(stored);
        writer.CreateOrLoadSaveData(true);
        stored.text = data;
        ASSERT_TRUE(writer.SaveGame());
        writer.OnShutdown();
    }
};

}  // namespace quill::test
