#pragma once
// Core is the framework's root: a configuration object (its lists and settings are what an editor
// would set) that the boot component starts. It owns the service registry, drives the save-game
// manager, reads the time from the unbiased clock, and passes the frame, pause and quit signals on.
//
// Boot: clock, save manager, services from the creators (InjectServices may add more), services
// initialised in order, stack-trace settings, initialisation listeners, save data loaded or
// created, Initialized, then the waiting OnInitialized subscribers.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "src/core/ISaveGameManager.h"
#include "src/core/ServiceLocator.h"
#include "src/util/DateTime.h"
#include "src/util/DevLog.h"

namespace Quillmere {

class Core;
class UnbiasedTime;

enum class InitializationState : std::int32_t {
    NotInitialized = 0,
    Initializing = 1,
    Restarting = 2,
    Initialized = 3,
    ShuttingDown = 4,
    ShutDown = 5,
};

const char* FormatEnumName(InitializationState state);

// The stack-trace kind per log type that a platform uses.
struct StackTraceVerbosity {
    using Kind = engine::StackTraceLogType;
    Kind log = Kind::ScriptOnly;
    Kind warning = Kind::ScriptOnly;
    Kind error = Kind::ScriptOnly;
    Kind assert = Kind::ScriptOnly;
    Kind exception = Kind::ScriptOnly;
};

namespace CoreInitialized {

// Runs during the boot, after the services are initialised and before the save data is loaded.
class CoreInitializedEventListener {
public:
    virtual ~CoreInitializedEventListener() = default;
    virtual void OnInitialize(Core& core) = 0;
};

}  // namespace CoreInitialized

// Subscribers of Core's initialised notification: one added once Core is initialised runs at
// once and is not kept; the others wait and run once, in order, at the end of the boot.
class InitializedNotification {
public:
    using Handler = std::function<void()>;
    // The id removes a waiting subscriber; 0 when the subscriber ran at once.
    std::uint64_t AddListener(Handler handler);
    template <typename C>
    void AddListener(C* object, void (C::*method)()) {
        Add(engine::ListenerKey(object, method), [object, method] { (object->*method)(); });
    }
    void RemoveListener(std::uint64_t id) { Remove(engine::ListenerKey(id)); }
    template <typename C>
    void RemoveListener(C* object, void (C::*method)()) {
        Remove(engine::ListenerKey(object, method));
    }
    int waitingCount() const { return static_cast<int>(waiting_.size()); }

private:
    friend class Core;
    std::uint64_t Add(engine::ListenerKey key, Handler handler);
    void Remove(const engine::ListenerKey& key);
    void RunWaiting();

    std::vector<std::pair<engine::ListenerKey, Handler>> waiting_;
    std::uint64_t nextId_ = 0;
};

class Core {
public:
    static constexpr const char* CATEGORY = "Core";

    // Raised during the boot once the creators' services exist and before any is initialised;
    // a subscriber may add services with AddService.
    engine::Event<> InjectServices;
    std::vector<ServiceCreator*> serviceCreators;
    std::vector<CoreInitialized::CoreInitializedEventListener*> onInitialize;
    StackTraceVerbosity editorStackTraceVerbosity;
    StackTraceVerbosity androidStackTraceVerbosity;
    StackTraceVerbosity iosStackTraceVerbosity;
    // The save-game manager with its storage; none means the app keeps no framework save data.
    ISaveGameManager* save = nullptr;

    Core() = default;
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;
    ~Core();

    static Core* Instance() { return instance_; }
    bool IsInitialized() const { return state_ == InitializationState::Initialized; }
    InitializationState State() const { return state_; }

    // The framework's current time, read from the unbiased clock each time.
    static DateTime CurrentTime();
    static DateTime CurrentTimeUtc();
    static DateTime CurrentTimeLocal();
    static bool TimeConfidenceHigh();

    static InitializedNotification& OnInitialized();

    // The registered service of type T (or deriving from or implementing T); null, with the
    // error logged, before the boot, after shutdown, or when none is registered.
    template <typename T>
    static T* GetService();

    // Registers a further service; one added after the registry was initialised is not
    // initialised by Core.
    void AddService(std::shared_ptr<IQuillService> service);

    void Initialize();
    void OnUpdate();
    void OnPause(bool pauseStatus);
    void OnQuit();
    // Reloads services and save data of the running instance; nothing without one.
    static void Restart();
    // Deletes the framework's save data and asks the application to quit; nothing is saved on
    // the way out.
    void ClearSaveAndQuit();

    ServiceLocator* services() const { return services_.get(); }
    UnbiasedTime* unbiasedTime() const { return unbiasedTime_.get(); }

    // The stack-trace record the running platform uses.
    const StackTraceVerbosity& StackTraceSettingsForPlatform() const;

private:
    void ApplyStackTraceSettings();
    void Shutdown();
    static bool CanLookUp();
    // The running Core's clock while it lives, otherwise the clock's single instance.
    static UnbiasedTime& Clock();

    static Core* instance_;
    InitializationState state_ = InitializationState::NotInitialized;
    // A handle, not a pointer: the clock is a scene component and dies with its runtime.
    engine::Ref<UnbiasedTime> unbiasedTime_;
    std::unique_ptr<ServiceLocator> services_;
};

template <typename T>
T* Core::GetService() {
    if (!CanLookUp()) return nullptr;
    return instance_->services_->GetService<T>();
}

}  // namespace Quillmere
