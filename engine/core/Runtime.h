#pragma once
// The runtime owns the loaded scenes and runs the frame:
//
//   frame start (systems: platform events, input)
//   fixed steps: Start of new behaviours, FixedUpdate, systems' physics step, fixed-step routines
//   Start of new behaviours, Update, routines (next frame, timed waits, polled waits)
//   systems' animation, LateUpdate, systems' rendering, end-of-frame routines
//   deferred destroys, then a requested scene load
//
// It steps on a simulated clock with a fixed frame length (tests, headless runs, the bot) or on
// the wall clock (a window); everything above is the same for both. One runtime exists at a time
// and is reachable as Runtime::Current() for the static engine API (Time, Instantiate, ...).
//
// Scene loading lives in internal/SceneLoader; the calls GameObject, Component, Object and
// Transform make into the runtime go through internal/RuntimeAccess.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Scene.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;
class Transform;
struct Quaternion;
struct Vector3;

namespace detail {
class RoutineScheduler;
class RuntimeAccess;
class SceneLoader;
}  // namespace detail

enum class ClockMode { Simulated, Wall };

struct RuntimeOptions {
    ClockMode clock = ClockMode::Simulated;
    // Length of a frame on the simulated clock, in seconds.
    double frameLength = 1.0 / 60.0;
};

struct TimeState {
    double time = 0;  // scaled game time at the start of the frame
    double deltaTime = 0;
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double realtimeSinceStartup = 0;
    double fixedTime = 0;
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;
    double timeScale = 1;
    double levelLoadTime = 0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent() { return current_; }

    // One frame. Steps() runs several; StepSeconds runs frames until that much clock time passed;
    // StepUntil stops early when the predicate holds after a frame and says whether it did.
    void Step();
    void Steps(int frames);
    void StepSeconds(double seconds);
    bool StepUntil(const std::function<bool()>& done, int maxFrames);

    const RuntimeOptions& options() const { return options_; }
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    bool inFrame() const { return inFrame_; }

    // Registries filled by content at start-up.
    int RegisterScene(std::string name, SceneBuilder builder);
    void RegisterPrefab(std::string name, PrefabBuilder builder);
    bool HasPrefab(const std::string& name) const { return prefabs_.count(name) != 0; }
    int sceneCountInBuildSettings() const;
    int BuildIndexOf(const std::string& name) const;
    const std::string& SceneNameAt(int buildIndex) const;

    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    // Immediate when called outside a frame, otherwise at the end of the frame. An unknown scene
    // is logged and refused, and the active scene stays.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    AsyncOperation LoadSceneAsync(const std::string& name);
    AsyncOperation LoadSceneAsync(int buildIndex);
    Event<Scene&>& sceneLoaded();
    Event<Scene&>& sceneUnloaded();

    template <typename T, typename... Args>
    T& AddSystem(Args&&... args);
    template <typename T>
    T* GetSystem() const;
    template <typename T>
    T& GetOrAddSystem();

    // Sends the application's signals to every awake component on an active object.
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    int liveObjectCount() const { return liveObjects_; }

    // While a batch is open, new objects and components wait to wake until it closes, so that a
    // builder sets every field before Awake runs.
    class Batch {
    public:
        explicit Batch(Runtime& rt) : rt_(rt) { ++rt_.batchDepth_; }
        ~Batch() { rt_.CloseBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Runtime& rt_;
    };

private:
    friend class detail::RuntimeAccess;
    friend class detail::SceneLoader;

    enum StepList { kFixedList, kUpdateList, kLateList, kStepLists };

    struct PendingDestroy {
        Ref<Object> object;
        double dueTime;
    };

    void OnObjectCreated(GameObject& go, Transform* parent);
    void OnComponentAdded(Component& c);
    void RefreshHierarchy(GameObject& root);
    void Refresh(Component& c);
    void QueueDestroy(Object& object, float delay);
    void DestroyObjectImmediate(GameObject& go);
    void DestroyComponentImmediate(Component& c);
    GameObject* InstantiatePrefab(const std::string& name, Transform* parent,
                                  const Vector3* position, const Quaternion* rotation);
    void MoveToPersistentScene(GameObject& root);

    void AdvanceClock();
    void RunFixedSteps();
    void FlushStarts();
    void RunStepList(StepList list);
    void CompactStepList(StepList list);
    void ProcessDestroys();
    void CloseBatch();
    void Enable(Component& c);
    void Disable(Component& c, bool deactivating);
    void TearDownScene(Scene& scene);
    template <typename F>
    void ForEachAwakeComponent(F&& f);

    static Runtime* current_;

    RuntimeOptions options_;
    TimeState time_;
    std::chrono::steady_clock::time_point startWall_;
    std::chrono::steady_clock::time_point lastWall_;
    bool inFrame_ = false;
    int batchDepth_ = 0;
    int liveObjects_ = 0;

    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::unordered_map<std::string, PrefabBuilder> prefabs_;
    std::unique_ptr<detail::SceneLoader> scenes_;

    std::vector<Behaviour*> stepLists_[kStepLists];
    bool stepListHoles_[kStepLists] = {};
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<GameObject>> batchObjects_;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<PendingDestroy> laterDestroys_;
    std::unique_ptr<detail::RoutineScheduler> scheduler_;

    std::vector<std::pair<std::type_index, std::unique_ptr<RuntimeSystem>>> systems_;
    std::uint64_t pauseListener_ = 0, focusListener_ = 0, quitListener_ = 0;
};

template <typename T, typename... Args>
T& Runtime::AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systems_.emplace_back(std::type_index(typeid(T)), std::move(system));
    return ref;
}

template <typename T>
T* Runtime::GetSystem() const {
    for (const auto& [type, system] : systems_) {
        if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
    }
    return nullptr;
}

template <typename T>
T& Runtime::GetOrAddSystem() {
    if (T* s = GetSystem<T>()) return *s;
    return AddSystem<T>();
}

}  // namespace engine
