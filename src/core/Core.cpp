/*
 * Drives the framework through boot, frame, pause, restart and quit by calling the service
 * registry and the optional save manager in a fixed order. The static instance_ pointer is set
 * early in Initialize and cleared by Shutdown or the destructor, and the static queries go through
 * it. state_ decides whether Initialize may run and whether a new OnInitialized subscriber runs at
 * once or waits. After Shutdown the same object, or another Core, can boot.
 */
#include "src/core/Core.h"

#include <exception>

#include "engine/core/Application.h"
#include "src/time/UnbiasedTime.h"

namespace Quillmere {

Core* Core::instance_ = nullptr;

const char* FormatEnumName(InitializationState state) {
    switch (state) {
        case InitializationState::NotInitialized: return "NotInitialized";
        case InitializationState::Initializing: return "Initializing";
        case InitializationState::Restarting: return "Restarting";
        case InitializationState::Initialized: return "Initialized";
        case InitializationState::ShuttingDown: return "ShuttingDown";
        case InitializationState::ShutDown: return "ShutDown";
    }
    return "Unknown";
}

std::uint64_t InitializedNotification::AddListener(Handler handler) {
    return Add(engine::ListenerKey(), std::move(handler));
}

std::uint64_t InitializedNotification::Add(engine::ListenerKey key, Handler handler) {
    const Core* core = Core::Instance();
    if (core && core->IsInitialized()) {
        handler();
        return 0;
    }
    // A default key marks a plain handler, which gets the next number, 1 for the first, so 0 stays
    // free to mean that it ran at once. An object-and-method key is kept, because RemoveListener
    // rebuilds the same key to find it.
    if (key.id() == 0 && key == engine::ListenerKey()) key = engine::ListenerKey(++nextId_);
    const std::uint64_t id = key.id();
    waiting_.emplace_back(key, std::move(handler));
    return id;
}

// Takes out the first match only, so a method subscribed twice still waits once; an unknown key
// changes nothing.
void InitializedNotification::Remove(const engine::ListenerKey& key) {
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
        if (it->first == key) {
            waiting_.erase(it);
            return;
        }
    }
}

void InitializedNotification::RunWaiting() {
    // Subscribers that arrive while these run are called at once (Core is initialised by now).
    auto running = std::move(waiting_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    waiting_.clear();
    for (auto& [key, handler] : running) handler();
}

InitializedNotification& Core::OnInitialized() {
    // Built on first use and shared by every Core, so code can subscribe before one exists.
    static InitializedNotification notification;
    return notification;
}

Core::~Core() {
    if (instance_ == this) instance_ = nullptr;
}

DateTime Core::CurrentTime() { return CurrentTimeUtc(); }

UnbiasedTime& Core::Clock() {
    UnbiasedTime* clock = instance_ ? instance_->unbiasedTime_.get() : nullptr;
    return clock ? *clock : UnbiasedTime::Instance();
}

DateTime Core::CurrentTimeUtc() {
    return Clock().UtcNow();
}

DateTime Core::CurrentTimeLocal() {
    return Clock().Now();
}

bool Core::TimeConfidenceHigh() {
    return Clock().ConfidenceIsHigh();
}

bool Core::CanLookUp() {
    if (!instance_) {
        DevLog::LogError(CATEGORY, "Core instance could not be found!");
        return false;
    }
    // Initialize sets instance_ before it builds the registry, so on a first boot a lookup made
    // from a creator's CreateService can pass the first test and still fail here.
    if (!instance_->services_) {
        DevLog::LogError(CATEGORY, "Core has not been initialized!");
        return false;
    }
    return true;
}

void Core::AddService(std::shared_ptr<IQuillService> service) {
    if (!services_) services_ = std::make_unique<ServiceLocator>();
    services_->AddService(std::move(service));
}

void Core::Initialize() {
    if (instance_ && instance_ != this) {
        DevLog::LogError(CATEGORY, "A different Core already exists! This is crazy!");
        return;
    }
    if (state_ != InitializationState::NotInitialized && state_ != InitializationState::ShutDown) {
        DevLog::LogWarning(CATEGORY,
                           "Core has already been initialized! Ignoring additional call to Initialize.");
        return;
    }
    state_ = InitializationState::Initializing;
    instance_ = this;
    unbiasedTime_ = UnbiasedTime::Instance();
    if (save) save->Initialize();
    services_ = std::make_unique<ServiceLocator>(serviceCreators);
    if (InjectServices.GetListenerCount() > 0) InjectServices.Invoke();
    services_->Initialize();
    ApplyStackTraceSettings();
    for (CoreInitialized::CoreInitializedEventListener* listener : onInitialize) {
        if (listener) listener->OnInitialize(*this);
    }
    if (save) save->CreateOrLoadSaveData(true);
    // Set before RunWaiting: a handler that adds a subscriber while this still read Initializing
    // would queue it with nothing left in this boot to run it.
    state_ = InitializationState::Initialized;
    OnInitialized().RunWaiting();
}

const StackTraceVerbosity& Core::StackTraceSettingsForPlatform() const {
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android: return androidStackTraceVerbosity;
        case engine::RuntimePlatform::iPhone: return iosStackTraceVerbosity;
        default: return editorStackTraceVerbosity;
    }
}

void Core::ApplyStackTraceSettings() {
    using engine::Application;
    using engine::LogType;
    const StackTraceVerbosity& v = StackTraceSettingsForPlatform();
    Application::SetStackTraceLogType(LogType::Log, v.log);
    Application::SetStackTraceLogType(LogType::Warning, v.warning);
    Application::SetStackTraceLogType(LogType::Error, v.error);
    Application::SetStackTraceLogType(LogType::Assert, v.assert);
    Application::SetStackTraceLogType(LogType::Exception, v.exception);
}

void Core::OnUpdate() {
    if (services_) services_->UpdateServices();
    if (save) save->HandleAutoSave();
}

void Core::OnPause(bool pauseStatus) {
    DevLog::Log(CATEGORY, "OnApplicationPause ({0})", pauseStatus);
    // Only the pause saves, not the resume: a mobile system may end a paused app without a quit
    // signal.
    if (pauseStatus && save) save->SaveGame();
}

void Core::OnQuit() {
    DevLog::Log(CATEGORY, "OnApplicationQuit");
    // A save that throws a std::exception is logged, so that Shutdown still runs.
    try {
        if (save) save->SaveGame();
    } catch (const std::exception& e) {
        DevLog::LogException(CATEGORY, e);
    }
    Shutdown();
}

void Core::Shutdown() {
    DevLog::Log(CATEGORY, "Shutdown");
    state_ = InitializationState::ShuttingDown;
    // Services are disabled while instance_ is still set, so their Disable can still look up
    // others.
    if (services_) services_->DisableServices();
    if (save) save->OnShutdown();
    if (instance_ == this) instance_ = nullptr;
    state_ = InitializationState::ShutDown;
}

void Core::Restart() {
    Core* core = instance_;
    if (!core) return;
    DevLog::Log(CATEGORY, "Core Restarting");
    // Saving stays off until the reload is done; otherwise half-reset services could be written
    // over the stored data that Reload is about to read.
    if (core->save) core->save->SetEnableSaveGame(false);
    core->state_ = InitializationState::Restarting;
    if (core->services_) core->services_->RestartServices();
    if (core->save) core->save->Reload();
    if (core->save) core->save->SetEnableSaveGame(true);
    DevLog::Log(CATEGORY, "Core Restart complete");
    core->state_ = InitializationState::Initialized;
}

void Core::ClearSaveAndQuit() {
    // Must come before Quit, whose quit signal leads to OnQuit and its SaveGame.
    if (save) save->ClearSaveBeforeQuit();
    engine::Application::Quit();
}

}  // namespace Quillmere
