#pragma once
// A Core configured with two services and a recording save manager, on a fresh runtime.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "src/core/Core.h"
#include "src/time/UnbiasedTime.h"
#include "support/LocalClock.h"

namespace quill::test {

using Journal = std::vector<std::string>;

class NotingService : public Quillmere::IQuillService, public Quillmere::IRestartable {
public:
    NotingService(Journal& j, std::string name) : journal(j), name(std::move(name)) {}
    void Initialize() override {
        journal.push_back(name + ".Initialize");
        initialized = true;
    }
    void Disable() override {
        journal.push_back(name + ".Disable");
        initialized = false;
    }
    bool IsInitialized() const override { return initialized; }
    void Restart() override { journal.push_back(name + ".Restart"); }
    Journal& journal;
    std::string name;
    bool initialized = false;
};

class TickingService : public NotingService, public Quillmere::IUpdatable {
public:
    using NotingService::NotingService;
    void Update() override { journal.push_back(name + ".Update"); }
};

class FailingService : public NotingService {
public:
    using NotingService::NotingService;
    void Initialize() override { throw std::runtime_error("no network"); }
};

// Stands in for the save-game manager, which comes with the persistence code: records what Core
// asks of it.
class RecordingSaveManager : public Quillmere::ISaveGameManager {
public:
    explicit RecordingSaveManager(Journal& j) : journal(j) {}
    void Initialize() override { journal.push_back("save.Initialize"); }
    void CreateOrLoadSaveData(bool skip) override {
        journal.push_back(skip ? "save.CreateOrLoad(skip)" : "save.CreateOrLoad");
    }
    void HandleAutoSave() override { journal.push_back("save.HandleAutoSave"); }
    void SaveGame() override {
        journal.push_back("save.SaveGame");
        if (throwOnSave) throw std::runtime_error("disk full");
    }
    void Reload() override { journal.push_back("save.Reload"); }
    void SetEnableSaveGame(bool on) override {
        journal.push_back(on ? "save.EnableSaveGame(true)" : "save.EnableSaveGame(false)");
    }
    void ShutdownStorage() override { journal.push_back("save.Shutdown"); }
    void ClearSave() override { journal.push_back("save.ClearSave"); }
    Journal& journal;
    bool throwOnSave = false;
};

class RecordingListener : public Quillmere::CoreInitialized::CoreInitializedEventListener {
public:
    explicit RecordingListener(Journal& j) : journal(j) {}
    void OnInitialize(Quillmere::Core&) override { journal.push_back("listener"); }
    Journal& journal;
};

class FixedCreator : public Quillmere::ServiceCreator {
public:
    explicit FixedCreator(std::shared_ptr<Quillmere::IQuillService> s) : service(std::move(s)) {}
    std::shared_ptr<Quillmere::IQuillService> CreateService() override { return service; }
    std::shared_ptr<Quillmere::IQuillService> service;
};

// The entries after the first one equal to `marker`.
inline Journal After(const Journal& j, const std::string& marker) {
    Journal out;
    bool seen = false;
    for (const auto& e : j) {
        if (seen) out.push_back(e);
        if (e == marker) seen = true;
    }
    return out;
}

struct CoreFixture : ::testing::Test {
    Journal journal;
    LocalClock clock;  // the unbiased clock asks a local server, never the network
    engine::Runtime rt;
    RecordingSaveManager save{journal};
    RecordingListener listener{journal};
    std::shared_ptr<NotingService> a = std::make_shared<NotingService>(journal, "a");
    std::shared_ptr<TickingService> b = std::make_shared<TickingService>(journal, "b");
    FixedCreator ca{a}, cb{b};
    Quillmere::Core core;

    CoreFixture() {
        core.save = &save;
        core.serviceCreators = {&ca, &cb};
    }
    ~CoreFixture() override {
        if (Quillmere::Core::Instance() == &core) core.OnQuit();
        engine::Application::ResetForTests();
    }
};

}  // namespace quill::test
