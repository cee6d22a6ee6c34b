/*
 * Runs the frame loop and the life cycle of game objects and components. Step advances the clock
 * and then takes fixed steps, starts, updates, routines, systems, destroys and scene loads in a
 * set order. Refresh brings a component in line with its active and enabled state, and Enable and
 * Disable keep the step lists and the start queue that Step walks. A batch holds back waking until
 * a whole hierarchy is built. Callbacks may destroy the very objects being worked on, so these are
 * held as Ref and checked again after a call.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/internal/RoutineScheduler.h"
#include "engine/core/internal/SceneLoader.h"

namespace engine {

Runtime* Runtime::current_ = nullptr;

namespace {

// Runs one callback and logs whatever it throws with the component as context, so the walk that
// made the call goes on to the next one.
template <typename F>
void Guarded(Component& c, F&& f) {
    try {
        f();
    } catch (...) {
        Debug::LogException(std::current_exception(), &c);
    }
}

// Walks over a snapshot of a hierarchy, so that callbacks that create, move or destroy objects
// cannot upset the walk. Buffers are kept per nesting depth and reused, so walks allocate only
// while the buffers grow.
class HierarchySnapshot {
public:
    explicit HierarchySnapshot(GameObject& root) : buffer_(Acquire()) { Collect(root); }
    HierarchySnapshot() : buffer_(Acquire()) {}
    ~HierarchySnapshot() {
        // Clearing keeps the capacity for the next walk at this depth. Depths are handed back in
        // reverse order, so snapshots must be nested like local variables.
        buffer_.clear();
        --depth_;
    }
    HierarchySnapshot(const HierarchySnapshot&) = delete;
    HierarchySnapshot& operator=(const HierarchySnapshot&) = delete;

    // Appends the object before its children, so parents come first in the walk. It can be called
    // for several roots in a row to gather them in one snapshot.
    void Collect(GameObject& go) {
        buffer_.emplace_back(&go);
        for (int i = 0; i < go.childCount(); ++i)
            Collect(go.childAt(i));
    }
    std::vector<Ref<GameObject>>& objects() { return buffer_; }

private:
    static std::vector<Ref<GameObject>>& Acquire() {
        // The buffers sit behind pointers so that buffer_ stays valid when a nested walk makes the
        // pool grow. An outer walk uses entry 0, and a walk started from one of its callbacks uses
        // entry 1.
        static std::vector<std::unique_ptr<std::vector<Ref<GameObject>>>> pool;
        if (depth_ == pool.size()) pool.push_back(std::make_unique<std::vector<Ref<GameObject>>>());
        return *pool[depth_++];
    }
    static inline std::size_t depth_ = 0;
    std::vector<Ref<GameObject>>& buffer_;
};

int CountHierarchy(const GameObject& go) {
    int n = 1;
    for (int i = 0; i < go.childCount(); ++i)
        n += CountHierarchy(go.childAt(i));
    return n;
}

}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : options_(options),
      scenes_(std::make_unique<detail::SceneLoader>(*this)),
      scheduler_(std::make_unique<detail::RoutineScheduler>()) {
    // One runtime at a time, because Current answers from a single pointer. The destructor clears
    // it, after which another runtime can be made.
    if (current_) {
        std::fputs("engine: a Runtime already exists; destroy it before creating another\n",
                   stderr);
        std::abort();
    }
    current_ = this;
    startWall_ = lastWall_ = std::chrono::steady_clock::now();
    activeScene_ = std::make_unique<Scene>("Untitled", -1);
    persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    pauseListener_ = Application::pauseChanged().AddListener([this](bool p) { BroadcastPause(p); });
    focusListener_ = Application::focusChanged().AddListener([this](bool f) { BroadcastFocus(f); });
    quitListener_ = Application::quitting().AddListener([this] { BroadcastQuit(); });
}

Runtime::~Runtime() {
    // The listeners go first, so no application event is broadcast into scenes that are being torn
    // down. The scenes go while current_ is still set and the systems still exist, since OnDestroy
    // callbacks may use both.
    Application::pauseChanged().RemoveListener(pauseListener_);
    Application::focusChanged().RemoveListener(focusListener_);
    Application::quitting().RemoveListener(quitListener_);
    scenes_->BeginShutdown();  // loads requested from OnDestroy are dropped
    TearDownScene(*activeScene_);
    TearDownScene(*persistentScene_);
    scenes_->DropPending();
    // Popping one by one destroys the systems from last to first, and lets a later one still use
    // an earlier one in its destructor.
    while (!systems_.empty())
        systems_.pop_back();
    current_ = nullptr;
}

// Ends the process when there is no runtime, so callers use the reference without a check.
Runtime& Runtime::Current() {
    if (!current_) {
        std::fputs(
            "engine: no Runtime exists; create an engine::Runtime before using scenes, "
            "objects or routines\n",
            stderr);
        std::abort();
    }
    return *current_;
}

void Runtime::Step() {
    // Systems are walked by index: one may be added from inside another's callback.
    inFrame_ = true;
    AdvanceClock();
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->OnFrameStart();
    RunFixedSteps();
    // Catches components enabled since the last flush, so that Start comes before their first
    // Update even in a frame without a fixed step. One enabled during Update is started in the
    // next frame and gets no LateUpdate in this one.
    FlushStarts();
    RunStepList(kUpdateList);
    scheduler_->ResumeFrameWaits(time_.frameCount, time_.time, time_.realtimeSinceStartup);
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->OnAnimate(static_cast<float>(time_.deltaTime));
    RunStepList(kLateList);
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i].second->OnRender();
    scheduler_->ResumeEndOfFrameWaits();
    // Queued destroys wait until here, so an object destroyed in Update still gets this frame's
    // LateUpdate and is still there for OnRender.
    ProcessDestroys();
    inFrame_ = false;
    // Pending loads are handled last, when no step list or system walk of this frame is under way.
    scenes_->ProcessPending();
}

void Runtime::Steps(int frames) {
    for (int i = 0; i < frames; ++i)
        Step();
}

void Runtime::StepSeconds(double seconds) {
    // The tolerance absorbs rounding: ten additions of 0.1 in double give 0.9999999999999999,
    // which would otherwise cost an eleventh frame to cover one second.
    const double end = time_.unscaledTime + seconds - 1e-9;
    while (time_.unscaledTime < end)
        Step();
}

bool Runtime::StepUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is tested after each frame and not before the first, so one frame runs even
    // when it already holds. False means that maxFrames ran out.
    for (int i = 0; i < maxFrames; ++i) {
        Step();
        if (done()) return true;
    }
    return false;
}

void Runtime::AdvanceClock() {
    double dt;
    if (options_.clock == ClockMode::Simulated) {
        dt = options_.frameLength;
        time_.realtimeSinceStartup += dt;
    } else {
        using namespace std::chrono;
        // Waits until one frame length after the previous reading, about 16.7 ms at 60 fps. A
        // frame that took longer than that goes on without a wait.
        if (const int fps = Application::targetFrameRate(); fps > 0) {
            std::this_thread::sleep_until(
                lastWall_ + duration_cast<steady_clock::duration>(duration<double>(1.0 / fps)));
        }
        const auto now = steady_clock::now();
        dt = duration<double>(now - lastWall_).count();
        lastWall_ = now;
        time_.realtimeSinceStartup = duration<double>(now - startWall_).count();
    }
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    // Only game time is capped and scaled. With a maximum of 0.1 and a scale of 0.5, a 2 second
    // stall adds 0.05 to game time but the full 2 to unscaled time. The cap also bounds how many
    // fixed steps follow a stall.
    time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
}

void Runtime::RunFixedSteps() {
    // The remainder carries over between frames. With a step of 0.02 and frames of 0.05, the first
    // frame takes two steps and stops at 0.04, and the second takes three to reach 0.10. A step of
    // zero or less turns fixed steps off.
    const double step = time_.fixedDeltaTime;
    if (step <= 0) return;
    // Fixed time catches up with game time; a small tolerance keeps float drift from losing a
    // step that is due.
    while (time_.fixedTime + step <= time_.time + 1e-9) {
        time_.inFixedStep = true;
        time_.fixedTime += step;
        // Flushed in each step, so a component enabled during one step has had its Start before
        // the next step's FixedUpdate.
        FlushStarts();
        RunStepList(kFixedList);
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i].second->OnFixedStep(static_cast<float>(step));
        scheduler_->ResumeFixedWaits();
        time_.inFixedStep = false;
    }
}

void Runtime::FlushStarts() {
    // Start may enable further components, which are appended and started in this same pass. The
    // index and the fresh size check keep the walk valid when the queue grows.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i].get();
        if (!b) continue;
        // Cleared before the checks, so that a component disabled while it waited is dropped here
        // and can be queued again by a later Enable.
        b->startQueued_ = false;
        if (!b->enabledCalled_ || b->started_) continue;
        // Set before the call, so Start runs once at most, even if it throws or switches its own
        // component off and on.
        b->started_ = true;
        Guarded(*b, [b] { b->Start(); });
    }
    startQueue_.clear();
}

void Runtime::RunStepList(StepList list) {
    auto& v = stepLists_[list];
    // Behaviours enabled during the pass are appended past n and wait for the next pass. Null
    // entries are holes that Disable left behind.
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = v[i];
        if (!b || !b->started_) continue;
        try {
            switch (list) {
                case kFixedList:
                    b->FixedUpdate();
                    break;
                case kUpdateList:
                    b->Update();
                    break;
                case kLateList:
                    b->LateUpdate();
                    break;
                case kStepLists:
                    break;
            }
        } catch (...) {
            Debug::LogException(std::current_exception(), b);
        }
    }
    // Closing the holes during the walk would shift entries under the index, so it waits until the
    // pass is over.
    if (stepListHoles_[list]) CompactStepList(list);
}

// Moves the live entries forward in their order and corrects each stored slot, which Disable
// relies on to find its entry. From A, null, C the list becomes A, C, and C's slot goes from 2 to
// 1.
void Runtime::CompactStepList(StepList list) {
    auto& v = stepLists_[list];
    std::size_t out = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i]) continue;
        v[i]->stepSlots_[list] = static_cast<int>(out);
        v[out++] = v[i];
    }
    v.resize(out);
    stepListHoles_[list] = false;
}

void Runtime::OnObjectCreated(GameObject& go, Transform* parent) {
    ++liveObjects_;
    // Inside a batch the object is marked before it is parented or refreshed, because Refresh
    // leaves marked objects alone. CloseBatch lifts the mark and wakes them.
    if (batchDepth_ > 0) {
        go.constructing_ = true;
        batchObjects_.emplace_back(&go);
    }
    if (parent) go.transform().SetParent(parent, false);
    Refresh(go.transform());
}

void Runtime::OnComponentAdded(Component& c) {
    Refresh(c);
}

// Compares what a component has been told with what its state asks for, and makes the calls that
// close the gap. It can be called again at any time: with nothing changed it calls no Awake,
// OnEnable or OnDisable.
void Runtime::Refresh(Component& c) {
    GameObject& go = c.gameObject();
    if (go.constructing_ || go.destroying_ || c.destroying_) return;
    if (!go.activeInHierarchy()) {
        if (c.enabledCalled_) Disable(c, true);
        // Needed apart from Disable, because a behaviour that was switched off by itself keeps its
        // routines, and those must end once the object is inactive.
        if (Behaviour* b = c.AsBehaviour()) b->StopAllCoroutines();
        return;
    }
    Ref<Component> alive(&c);
    if (!c.awoken_) {
        // Set before the call, so a Refresh reached from inside Awake does not wake the component
        // twice.
        c.awoken_ = true;
        Guarded(c, [&c] { c.Awake(); });
        // Awake may have destroyed the component or deactivated its object. The Ref is tested
        // first because c and go may no longer exist.
        if (!alive || c.destroying_ || !go.activeInHierarchy()) return;
    }
    // Read after Awake, which may have changed the enabled state.
    const bool want = c.isEnabledSelf();
    if (want && !c.enabledCalled_) {
        Enable(c);
    } else if (!want && c.enabledCalled_) {
        Disable(c, false);
    }
}

void Runtime::Enable(Component& c) {
    // The flag, list entries and start request are all in place before OnEnable runs, so an
    // OnEnable that switches the component off again finds a complete state to undo.
    c.enabledCalled_ = true;
    if (Behaviour* b = c.AsBehaviour()) {
        for (int list = 0; list < kStepLists; ++list) {
            // Bit i of the mask stands for list i. A behaviour that is enabled again goes to the
            // end of its lists, behind those that stayed enabled.
            if (!(b->stepMask_ & (1u << list))) continue;
            b->stepSlots_[list] = static_cast<int>(stepLists_[list].size());
            stepLists_[list].push_back(b);
        }
        if (!b->started_ && !b->startQueued_) {
            b->startQueued_ = true;
            startQueue_.emplace_back(b);
        }
    }
    Guarded(c, [&c] { c.OnEnable(); });
}

// `deactivating` tells an inactive or dying component from one that was merely switched off: the
// first loses its routines, the second keeps them.
void Runtime::Disable(Component& c, bool deactivating) {
    c.enabledCalled_ = false;
    Behaviour* b = c.AsBehaviour();
    if (b) {
        for (int list = 0; list < kStepLists; ++list) {
            int& slot = b->stepSlots_[list];
            if (slot < 0) continue;
            // The entry becomes a hole and is not erased, since the list may be in the middle of a
            // walk and the other behaviours' slots must stay right.
            stepLists_[list][static_cast<std::size_t>(slot)] = nullptr;
            stepListHoles_[list] = true;
            slot = -1;
        }
    }
    Ref<Component> alive(&c);
    Guarded(c, [&c] { c.OnDisable(); });
    // OnDisable may have destroyed the component, so b is used only while the Ref still reads it.
    if (deactivating && b && alive) b->StopAllCoroutines();
}

void Runtime::RefreshHierarchy(GameObject& root) {
    HierarchySnapshot snapshot(root);
    for (auto& ref : snapshot.objects()) {
        GameObject* go = ref.get();
        if (!go) continue;
        for (int i = 0; i < go->componentCount(); ++i) {
            Refresh(go->componentAt(i));
            // The refresh may have destroyed the object, after which go must not be touched, not
            // even for its component count.
            if (!ref) break;
        }
    }
}

void Runtime::CloseBatch() {
    assert(batchDepth_ > 0);
    // Only the outermost batch wakes anything. A prefab instantiated inside another prefab's
    // builder therefore wakes together with the outer hierarchy.
    if (--batchDepth_ > 0) return;
    // Waking can open batches of its own (an Awake that instantiates), so wake from a copy.
    std::vector<Ref<GameObject>> objects;
    objects.swap(batchObjects_);
    // Creation order puts parents before their children; a parent made later is woken first.
    std::function<void(GameObject&)> wake = [&](GameObject& go) {
        if (!go.constructing_) return;
        if (go.parent_ && go.parent_->constructing_) wake(*go.parent_);
        // Lifted before the components are refreshed, since Refresh skips marked objects. It also
        // keeps an object that was already woken as a parent from being woken again on its own
        // turn.
        go.constructing_ = false;
        Ref<GameObject> alive(&go);
        for (int i = 0; i < go.componentCount(); ++i) {
            Refresh(go.componentAt(i));
            if (!alive) return;
        }
    };
    for (auto& ref : objects) {
        if (GameObject* go = ref.get()) wake(*go);
    }
    objects.clear();
    // Hands the emptied buffer back for its capacity, unless waking has put new objects in the
    // member meanwhile.
    if (batchObjects_.empty()) batchObjects_.swap(objects);
}

void Runtime::QueueDestroy(Object& object, float delay) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        if (go->destroying_ || go->destroyPending_) return;
        // Only a destroy without delay sets the pending mark, so an object with a delayed destroy
        // can still be destroyed sooner. The delayed entry then reads null and is dropped.
        if (delay <= 0) go->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Cannot destroy the Transform of '" + c->name() +
                                "'; destroy its game object instead",
                            c);
            return;
        }
        if (c->destroying_ || c->destroyPending_) return;
        if (delay <= 0) c->destroyPending_ = true;
    }
    if (delay > 0) {
        // Due times are in scaled game time: a delay of 2 asked for at time 10 falls due in the
        // first frame whose time is 12 or more.
        laterDestroys_.push_back({Ref<Object>(&object), time_.time + delay});
    } else {
        pendingDestroys_.push_back({Ref<Object>(&object), 0});
    }
}

void Runtime::ProcessDestroys() {
    if (!laterDestroys_.empty()) {
        for (auto it = laterDestroys_.begin(); it != laterDestroys_.end();) {
            if (!it->object || time_.time >= it->dueTime) {
                if (it->object) pendingDestroys_.push_back(*it);
                it = laterDestroys_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Callbacks of a destroyed object may destroy more; those go in this same pass.
    for (std::size_t i = 0; i < pendingDestroys_.size(); ++i) {
        Object* obj = pendingDestroys_[i].object.get();
        if (!obj) continue;
        Object::DestroyImmediate(obj);
    }
    pendingDestroys_.clear();
}

// Works in passes over the whole hierarchy: mark, disable, call OnDestroy, then free. Every
// OnDisable due in the snapshot thus comes before the first OnDestroy, while the other objects are
// normally still there to be reached.
void Runtime::DestroyObjectImmediate(GameObject& root) {
    if (root.destroying_) return;
    HierarchySnapshot snapshot(root);
    auto& objects = snapshot.objects();
    // The marks stop Refresh from waking or enabling anything here again, and turn a nested
    // destroy of one of these objects into a no-op.
    for (auto& ref : objects)
        ref->destroying_ = true;
    for (auto& ref : objects) {
        GameObject* go = ref.get();
        if (!go) continue;
        for (int i = 0; i < go->componentCount() && ref; ++i) {
            Component& c = go->componentAt(i);
            if (c.enabledCalled_) Disable(c, true);
        }
    }
    for (auto& ref : objects) {
        GameObject* go = ref.get();
        if (!go) continue;
        for (int i = 0; i < go->componentCount() && ref; ++i) {
            Component& c = go->componentAt(i);
            c.destroying_ = true;
            if (Behaviour* b = c.AsBehaviour()) b->StopAllCoroutines();
            // A component that never woke, such as one whose object was never active, gets no
            // OnDestroy either.
            if (c.awoken_) Guarded(c, [&c] { c.OnDestroy(); });
        }
    }
    // Counts the tree as it stands now and not the snapshot, since callbacks may have added
    // children that were counted when they were created.
    liveObjects_ -= CountHierarchy(root);
    std::unique_ptr<GameObject> owned = root.DetachSelf();
    owned.reset();
}

void Runtime::DestroyComponentImmediate(Component& c) {
    if (c.destroying_) return;
    if (dynamic_cast<Transform*>(&c)) {
        Debug::LogError(
            "Cannot destroy the Transform of '" + c.name() + "'; destroy its game object instead",
            &c);
        return;
    }
    Ref<Component> alive(&c);
    if (c.enabledCalled_) Disable(c, true);
    // OnDisable may itself have destroyed this component or its object, and then the work is
    // already done.
    if (!alive || c.destroying_) return;
    c.destroying_ = true;
    if (Behaviour* b = c.AsBehaviour()) b->StopAllCoroutines();
    if (c.awoken_) Guarded(c, [&c] { c.OnDestroy(); });
    // OnDestroy may have taken the whole game object with it, and the component list too.
    if (!alive) return;
    auto& list = c.gameObject().components_;
    // Looked up only now, because the callbacks may have added or removed components. Erasing the
    // entry is what frees the component.
    auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void Runtime::TearDownScene(Scene& scene) {
    // OnDestroy may create objects in the scene being torn down; those go too, in later passes.
    for (int pass = 0; pass < 64 && !scene.roots_.empty(); ++pass) {
        while (!scene.roots_.empty())
            DestroyObjectImmediate(*scene.roots_.back());
    }
    scene.roots_.clear();
    scene.loaded_ = false;
}

GameObject* Runtime::InstantiatePrefab(const std::string& name, Transform* parent,
                                       const Vector3* position, const Quaternion* rotation) {
    auto it = prefabs_.find(name);
    if (it == prefabs_.end()) {
        Debug::LogError("Cannot instantiate '" + name + "': no prefab of that name is registered");
        return nullptr;
    }
    // Held as a Ref because the hierarchy wakes when the batch closes: an Awake that destroys the
    // new instance makes the result null.
    Ref<GameObject> result;
    {
        Batch batch(*this);
        GameObject& go = GameObject::Create(name, parent);
        go.prefabName_ = name;
        result = &go;
        try {
            it->second(go);
        } catch (...) {
            Debug::LogException(std::current_exception());
            Debug::LogError("Prefab '" + name + "' failed to build; no instance was made");
            // The batch is still open, so the half-built hierarchy has not been woken and goes
            // without OnEnable, OnDisable or OnDestroy calls.
            DestroyObjectImmediate(go);
            return nullptr;
        }
        // Placed inside the batch, so that Awake and OnEnable already see the final position and
        // rotation.
        if (position) go.transform().SetPosition(*position);
        if (rotation) go.transform().SetRotation(*rotation);
    }
    return result.get();
}

void Runtime::MoveToPersistentScene(GameObject& go) {
    GameObject* root = &go;
    while (root->parent_)
        root = root->parent_;
    if (root != &go) {
        Debug::LogWarning("'" + go.name() + "' is not a root object; its root '" + root->name() +
                          "' is kept across scene loads instead");
    }
    if (root->scene_ == persistentScene_.get()) return;
    // Ownership passes straight from the old scene to the persistent one, so the hierarchy is
    // neither destroyed nor rebuilt.
    root->AttachTo(root->DetachSelf(), nullptr, persistentScene_.get());
}

int Runtime::RegisterScene(std::string name, SceneBuilder builder) {
    return scenes_->Register(std::move(name), std::move(builder));
}

void Runtime::RegisterPrefab(std::string name, PrefabBuilder builder) {
    // Registering a name again replaces its builder for later instances; those already built stay
    // as they are.
    prefabs_[std::move(name)] = std::move(builder);
}

int Runtime::sceneCountInBuildSettings() const {
    return scenes_->count();
}

int Runtime::BuildIndexOf(const std::string& name) const {
    return scenes_->BuildIndexOf(name);
}

const std::string& Runtime::SceneNameAt(int buildIndex) const {
    return scenes_->NameAt(buildIndex);
}

bool Runtime::LoadScene(const std::string& name) {
    return scenes_->Request(BuildIndexOf(name), "'" + name + "'", nullptr);
}

bool Runtime::LoadScene(int buildIndex) {
    return scenes_->Request(buildIndex, "number " + std::to_string(buildIndex), nullptr);
}

AsyncOperation Runtime::LoadSceneAsync(const std::string& name) {
    AsyncOperation op;
    scenes_->Request(BuildIndexOf(name), "'" + name + "'", &op);
    return op;
}

AsyncOperation Runtime::LoadSceneAsync(int buildIndex) {
    AsyncOperation op;
    scenes_->Request(buildIndex, "number " + std::to_string(buildIndex), &op);
    return op;
}

Event<Scene&>& Runtime::sceneLoaded() {
    return scenes_->loaded();
}

Event<Scene&>& Runtime::sceneUnloaded() {
    return scenes_->unloaded();
}

template <typename F>
void Runtime::ForEachAwakeComponent(F&& f) {
    HierarchySnapshot snapshot;
    // Both scenes are gathered before the first callback, so an object that a callback moves
    // between them is still visited exactly once.
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
        for (auto& root : scene->roots_)
            snapshot.Collect(*root);
    }
    for (auto& ref : snapshot.objects()) {
        GameObject* go = ref.get();
        if (!go || !go->activeInHierarchy()) continue;
        for (int i = 0; i < go->componentCount() && ref; ++i) {
            Component& c = go->componentAt(i);
            // Only waking counts here, not the enabled state: a component that is switched off on
            // an active object gets the call too.
            if (c.awoken_ && !c.destroying_) Guarded(c, [&] { f(c); });
        }
    }
}

void Runtime::BroadcastPause(bool paused) {
    ForEachAwakeComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Runtime::BroadcastFocus(bool focused) {
    ForEachAwakeComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

// Runs only from the quitting event. Destroying the runtime does not send it, because the
// destructor drops the listener first.
void Runtime::BroadcastQuit() {
    ForEachAwakeComponent([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
