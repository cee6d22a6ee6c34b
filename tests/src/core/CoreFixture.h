#pragma once
// A Core configured with two services and a recording save manager, on a fresh runtime; and a
// data folder of its own for tests that run the real save store.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/core/Core.h"
#include "src/persistence/AESEncryption.h"
#include "src/persistence/ISaveDataHandler.h"
#include "src/persistence/PlayerPrefsController.h"
#include "src/persistence/SecureStorage.h"
#include "src/time/UnbiasedTime.h"
#include "tests/support/LocalClock.h"
#include "tests/support/TestSupport.h"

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
    void RegisterSaveGameHandler(Quillmere::ISaveDataHandler&) override {
        journal.push_back("save.RegisterSaveGameHandler");
    }
    void UnregisterSaveGameHandler(Quillmere::ISaveDataHandler&) override {
        journal.push_back("save.UnregisterSaveGameHandler");
    }
    Quillmere::BaseSaveController& Storage() override { return prefs; }
    Quillmere::PlayerPrefsController prefs;
    void HandleAutoSave() override { journal.push_back("save.HandleAutoSave"); }
    bool SaveGame() override {
        journal.push_back("save.SaveGame");
        if (throwOnSave) throw std::runtime_error("disk full");
        return enabled;
    }
    void Reload() override { journal.push_back("save.Reload"); }
    bool EnableSaveGame() const override { return enabled; }
    void SetEnableSaveGame(bool on) override {
        journal.push_back(on ? "save.EnableSaveGame(true)" : "save.EnableSaveGame(false)");
        enabled = on;
    }
    void OnShutdown() override { journal.push_back("save.Shutdown"); }
    void ClearSave() override { journal.push_back("save.ClearSave"); }
    void ClearSaveBeforeQuit() override { journal.push_back("save.ClearSaveBeforeQuit"); }
    Journal& journal;
    bool throwOnSave = false;
    bool enabled = false;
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

// A data folder with its own preferences file, and key material for the stores made on it; every
// store from Storage() reads what the others wrote.
struct SaveFolder {
    TempDir dir;
    std::string mask = "ArenaTests";
    std::string key = Quillmere::AESEncryption::GenerateKeyMaterial(mask);

    SaveFolder() { engine::Application::SetPersistentDataPath(dir.str()); }
    ~SaveFolder() { engine::PlayerPrefs::Close(); }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    Quillmere::SecureStorage Storage() const {
        Quillmere::SecureStorage storage;
        storage.key1 = key;
        storage.key2 = mask;
        return storage;
    }
    // The slot the store's pointer names, and whether a slot entry exists, with the default
    // preference key.
    static int CurrentSlot() { return engine::PlayerPrefs::GetInt("_secured__LastSlot", 0); }
    static bool HasSlot(int slot) {
        return engine::PlayerPrefs::HasKey(slot == 0 ? std::string("_secured_")
                                                     : "_secured__" + std::to_string(slot));
    }
};

// A handler whose data is one text, noting what the manager asks of it. With `writesText` false
// it behaves like the game's handler: always dirty, it returns no text.
class TextHandler : public Quillmere::ISaveDataHandler {
public:
    explicit TextHandler(std::string key, int version = 1, bool writesText = true)
        : key(std::move(key)), version(version), writesText(writesText) {}

    std::string SaveDataKey() const override { return key; }
    int SaveDataVersion() const override { return version; }
    bool IsDirtySaveData() const override { return dirty; }
    void SetIsDirtySaveData(bool value) override { dirty = value; }
    void CreateNewSaveData() override {
        calls.push_back("new");
        text = "fresh " + key;
    }
    std::optional<std::string> GetSaveData() override {
        calls.push_back("get");
        if (!writesText) return std::nullopt;
        return text;
    }
    void LoadSaveDataWrapper(const std::optional<Quillmere::SaveDataWrapper>& loaded) override {
        calls.push_back("load");
        Take(loaded);
    }
    void ReloadSaveDataWrapper(const std::optional<Quillmere::SaveDataWrapper>& loaded) override {
        calls.push_back(loaded ? "reload" : "reload none");
        if (onReload) onReload();
        Take(loaded);
    }

    std::string key;
    int version;
    bool writesText;
    bool dirty = true;
    std::optional<std::string> text;
    int loadedVersion = -1;
    std::vector<std::string> calls;
    std::function<void()> onReload;

private:
    void Take(const std::optional<Quillmere::SaveDataWrapper>& loaded) {
        text = loaded ? loaded->data : std::nullopt;
        loadedVersion = loaded ? loaded->version : -1;
    }
};

}  // namespace quill::test
