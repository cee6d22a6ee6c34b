/*
 * Pins the order in which the runtime calls components from waking to destruction, and what
 * happens when callbacks create, destroy or throw. Recorder components write each callback into
 * the fixture's journal, and a test steps the runtime and compares the journal with the expected
 * sequence. Clearing the journal between phases limits a check to what happened since. Small
 * behaviours such as Killer and Thrower cause trouble from inside a callback, with recorders
 * beside them to show that the other components are still served properly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using quill::test::Journal;
using quill::test::Only;
using quill::test::Recorder;
using ::testing::ElementsAre;

namespace {

// One fixed step per frame keeps the expected orders short.
struct LifecycleTest : ::testing::Test {
    Journal journal;  // outlives the runtime, whose teardown still reports
    // Simulated time advances without waiting, and the 0.02 second step gives the delayed destroy
    // below a countable number of frames.
    Runtime rt{RuntimeOptions{ClockMode::Simulated, 0.02}};
};

TEST_F(LifecycleTest, PrefabHierarchyWakesAfterBuildThenStepsInFrameOrder) {
    rt.RegisterPrefab("Unit", [this](GameObject& root) {
        // Both recorders sit on one object, so they need labels; by default each would write the
        // object's name.
        root.AddComponent<Recorder>(journal, "A");
        root.AddComponent<Recorder>(journal, "B");
        GameObject& child = GameObject::Create("Child", &root.transform());
        child.AddComponent<Recorder>(journal, "C");
        journal.push_back("built");
    });
    Object::Instantiate(Prefab("Unit"));
    // "built" comes first because components added inside a builder do not wake until it returns.
    // Each one then gets Awake and OnEnable as a pair before the next component wakes.
    EXPECT_THAT(journal, ElementsAre("built", "A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable",
                                     "C:Awake", "C:OnEnable"));
    journal.clear();
    rt.Step();
    // Each phase finishes for the whole hierarchy before the next begins, and the pending Starts
    // come ahead of the first fixed step.
    EXPECT_THAT(journal, ElementsAre("A:Start", "B:Start", "C:Start", "A:FixedUpdate",
                                     "B:FixedUpdate", "C:FixedUpdate", "A:Update", "B:Update",
                                     "C:Update", "A:LateUpdate", "B:LateUpdate", "C:LateUpdate"));
}

// Creates a Recorder-carrying object from inside its own Update, once.
class Spawner : public Behaviour {
public:
    explicit Spawner(Journal& j) : journal(j) {}
    void Update() override {
        journal.push_back("spawner:Update");
        // The entry is written before this test, so the journal shows an Update in each frame but
        // only one creation.
        if (spawned) return;
        spawned = true;
        GameObject::Create("late").AddComponent<Recorder>(journal);
    }
    Journal& journal;
    bool spawned = false;
};

TEST_F(LifecycleTest, ObjectCreatedMidFrameStartsBeforeItsFirstUpdateInTheNextFrame) {
    GameObject::Create("spawner").AddComponent<Spawner>(journal);
    rt.Step();
    // Outside a builder, AddComponent wakes the component on the spot. It joins neither the Update
    // walk in progress nor this frame's LateUpdate.
    EXPECT_THAT(journal, ElementsAre("spawner:Update", "late:Awake", "late:OnEnable"));
    journal.clear();
    rt.Step();
    EXPECT_THAT(journal, ElementsAre("late:Start", "late:FixedUpdate", "spawner:Update",
                                     "late:Update", "late:LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivationAndStartOnlyOnce) {
    GameObject& parent = GameObject::Create("parent");
    // Deactivated before the recorder is added, so that its Awake is held back too.
    parent.SetActive(false);
    parent.AddComponent<Recorder>(journal);
    // The child is active in itself; only the parent's state keeps it asleep.
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.AddComponent<Recorder>(journal);
    rt.Step();
    EXPECT_TRUE(journal.empty()) << "nothing on an inactive object wakes or steps";

    parent.SetActive(true);
    EXPECT_THAT(journal,
                ElementsAre("parent:Awake", "parent:OnEnable", "child:Awake", "child:OnEnable"));
    journal.clear();
    parent.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("parent:OnDisable", "child:OnDisable"));
    journal.clear();
    // The first step after this runs both Starts. The off and on before the second step must not
    // cause another, and since the journal was cleared earlier, a repeated Awake would show up as
    // well.
    parent.SetActive(true);
    rt.Step();
    parent.SetActive(false);
    parent.SetActive(true);
    rt.Step();
    EXPECT_THAT(Only(journal, "Start"), ElementsAre("parent:Start", "child:Start"));
    EXPECT_THAT(Only(journal, "Awake"), ::testing::IsEmpty());
    EXPECT_FALSE(child.activeSelf() == false);
    parent.SetActive(false);
    // A parent's deactivation leaves the child's own flag alone, which is why reactivating the
    // parent brings the child back.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledBehaviourSkipsStepsAndDefersStartUntilEnabled) {
    GameObject& go = GameObject::Create("go");
    auto& r = go.AddComponent<Recorder>(journal);
    r.SetEnabled(false);
    rt.Step();
    // The component was added to an active object, so it had woken and been enabled before
    // SetEnabled ran; hence the OnDisable. Start was still pending and stays so.
    EXPECT_THAT(journal, ElementsAre("go:Awake", "go:OnEnable", "go:OnDisable"));
    journal.clear();
    r.SetEnabled(true);
    rt.Step();
    EXPECT_THAT(journal, ElementsAre("go:OnEnable", "go:Start", "go:FixedUpdate", "go:Update",
                                     "go:LateUpdate"));
}

TEST_F(LifecycleTest, DisabledAtCreationStillAwakesButNeverEnables) {
    rt.RegisterPrefab("Off", [this](GameObject& root) {
        // Inside the builder nothing has woken yet, so the flag is already off when waking
        // happens. Awake runs regardless, but there is no OnEnable and so no OnDisable either,
        // unlike in the test above.
        root.AddComponent<Recorder>(journal).SetEnabled(false);
    });
    Object::Instantiate(Prefab("Off"));
    rt.Step();
    EXPECT_THAT(journal, ElementsAre("Off:Awake"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameWithDisableThenDestroy) {
    GameObject& parent = GameObject::Create("parent");
    parent.AddComponent<Recorder>(journal);
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.AddComponent<Recorder>(journal);
    // Taken before the destroy, since a Ref turns false once its object is gone and can be tested
    // where a plain reference could not.
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> childRecorder(child.GetComponent<Recorder>());
    rt.Step();
    journal.clear();

    Object::Destroy(parent);
    Object::Destroy(parent);  // twice: nothing more happens
    EXPECT_TRUE(parentRef) << "a deferred destroy leaves the object alive until the frame ends";
    rt.Step();
    // The doomed objects still live through a whole frame. At its end OnDisable runs down the
    // entire hierarchy before the first OnDestroy, with parents ahead of children in both.
    EXPECT_THAT(journal, ElementsAre("parent:FixedUpdate", "child:FixedUpdate", "parent:Update",
                                     "child:Update", "parent:LateUpdate", "child:LateUpdate",
                                     "parent:OnDisable", "child:OnDisable", "parent:OnDestroy",
                                     "child:OnDestroy"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRecorder);
    // Only the parent was named in the destroy call, so a count of 0 shows that the child went
    // with it.
    EXPECT_EQ(rt.liveObjectCount(), 0);
    Object::Destroy(parentRef.get());  // a destroyed reference is null: nothing happens
    rt.Step();
}

TEST_F(LifecycleTest, DestroyedSlotReuseNeverRevivesAnOldReference) {
    Ref<GameObject> old(GameObject::Create("old"));
    Object::DestroyImmediate(old.get());
    // The new object may take over the old one's storage, so a Ref must tell them apart by more
    // than the place it points to.
    GameObject& fresh = GameObject::Create("fresh");
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<GameObject>(fresh));
    EXPECT_NE(old, Ref<GameObject>(fresh));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    Ref<GameObject> go(GameObject::Create("go"));
    Object::Destroy(go.get(), 0.1f);
    // Four frames make 0.08 seconds, short of the 0.1 delay, and six make 0.12. Skipping the fifth
    // keeps the test clear of rounding right at the limit.
    rt.Steps(4);
    EXPECT_TRUE(go);
    rt.Steps(2);
    EXPECT_FALSE(go);
}

// Destroys another object from inside its own callbacks.
class Killer : public Behaviour {
public:
    // Held as a Ref, so it turns false when the victim dies and the checks below keep a later
    // frame from destroying it again.
    Ref<GameObject> victim;
    bool immediate = false;
    // Chooses the callback that does the destroying: Update when false, OnDestroy when true.
    bool inDestroy = false;
    void Update() override {
        if (!inDestroy && victim)
            immediate ? DestroyImmediate(victim.get()) : Destroy(victim.get());
    }
    void OnDestroy() override {
        if (inDestroy && victim) Destroy(victim.get());
    }
};

TEST_F(LifecycleTest, DestroyingFromInsideCallbacksIsSafe) {
    // A later component destroyed at once during the Update walk is skipped, not called.
    GameObject& a = GameObject::Create("a");
    Killer& killer = a.AddComponent<Killer>();
    GameObject& b = GameObject::Create("b");
    b.AddComponent<Recorder>(journal);
    killer.victim = &b;
    killer.immediate = true;
    rt.Step();
    // Start and FixedUpdate ran for b before the Update phase began. The killer was created first
    // and is walked first, so b is gone before its own Update and LateUpdate are due.
    EXPECT_THAT(journal, ElementsAre("b:Awake", "b:OnEnable", "b:Start", "b:FixedUpdate",
                                     "b:OnDisable", "b:OnDestroy"));

    // OnDestroy that destroys another object: both are gone by the end of the same frame.
    journal.clear();
    GameObject& c = GameObject::Create("c");
    Killer& chain = c.AddComponent<Killer>();
    // The killer from the first half is still alive, but its victim has gone, so it does nothing
    // in this frame.
    chain.inDestroy = true;
    GameObject& d = GameObject::Create("d");
    d.AddComponent<Recorder>(journal);
    chain.victim = &d;
    Ref<GameObject> dRef(d);
    Object::Destroy(c);
    rt.Step();
    // The destroy of d is only requested while c is being torn down at the end of the frame. That
    // pass must therefore also pick up requests made during it, or d would last another frame.
    EXPECT_FALSE(dRef);
    EXPECT_THAT(Only(journal, "OnDestroy"), ElementsAre("d:OnDestroy"));
}

class SelfDestroyer : public Behaviour {
public:
    // The object goes while its own Update is still on the stack, so nothing of this component may
    // be used after the call.
    void Update() override { DestroyImmediate(&gameObject()); }
};

TEST_F(LifecycleTest, ObjectDestroyingItselfImmediatelyInUpdateLeavesOthersRunning) {
    GameObject::Create("self").AddComponent<SelfDestroyer>();
    GameObject::Create("other").AddComponent<Recorder>(journal);
    rt.Steps(2);
    // Two frames give two updates. If the removal in the first frame shifted the walk, the
    // recorder could be skipped or called twice.
    EXPECT_EQ(Only(journal, "Update").size(), 2u);
    EXPECT_EQ(rt.liveObjectCount(), 1);
}

class Thrower : public Behaviour {
public:
    void Update() override { throw std::runtime_error("boom in update"); }
};

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedAndOthersStillRun) {
    LogCapture log;
    // Created before the recorder, so the exception is thrown while the good component is still
    // waiting for its Update.
    GameObject::Create("bad").AddComponent<Thrower>();
    GameObject::Create("good").AddComponent<Recorder>(journal);
    rt.Step();
    EXPECT_EQ(Only(journal, "Update").size(), 1u);
    ASSERT_EQ(log.messages(LogType::Exception).size(), 1u);
    EXPECT_EQ(log.messages(LogType::Exception)[0], "std::runtime_error: boom in update");
}

TEST_F(LifecycleTest, ApplicationSignalsReachAwakeComponentsOnActiveObjects) {
    GameObject::Create("on").AddComponent<Recorder>(journal);
    GameObject& off = GameObject::Create("off");
    off.AddComponent<Recorder>(journal);
    // This recorder has already woken, which shows that being awake is not enough: the object must
    // also be active to get the signals.
    off.SetActive(false);
    journal.clear();
    Application::NotifyPause(true);
    Application::NotifyFocus(false);
    Application::NotifyQuitting();
    EXPECT_THAT(journal, ElementsAre("on:Pause(true)", "on:Focus(false)", "on:Quit"));
    // The signals go through static functions, so Application is put back for the tests that
    // follow.
    Application::ResetForTests();
}

// Checks in Awake that the prefab builder has already set its field.
class Configured : public Behaviour {
public:
    int speed = 0;
    // Three outcomes can be told apart: -1 if Awake did not run, 0 if it ran before the builder
    // set the speed, and 7 if it ran after.
    int speedSeenInAwake = -1;
    void Awake() override { speedSeenInAwake = speed; }
};

TEST_F(LifecycleTest, InstantiateKeepsTheExactNameAndWakesAfterFieldsAreSet) {
    rt.RegisterPrefab("Enemy Horde", [](GameObject& root) {
        root.AddComponent<Configured>().speed = 7;
        root.SetLayer(3);
    });
    GameObject* go =
        Object::Instantiate(Prefab("Enemy Horde"), Vector3(1, 2, 3), Quaternion::identity);
    ASSERT_NE(go, nullptr);
    // The name is the prefab's own, with no suffix to mark it as an instance.
    EXPECT_EQ(go->name(), "Enemy Horde");
    EXPECT_EQ(go->layer(), 3);
    EXPECT_EQ(go->GetComponent<Configured>()->speedSeenInAwake, 7);
    EXPECT_EQ(go->transform().position(), Vector3(1, 2, 3));

    // Copying an object goes back to the prefab it was built from, which is why the plain object
    // further down yields null and an error.
    GameObject* copy = Object::Instantiate(*go);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Enemy Horde");
    EXPECT_NE(copy, go);

    LogCapture log;
    EXPECT_EQ(Object::Instantiate(Prefab("Missing")), nullptr);
    EXPECT_THAT(log.messages(LogType::Error),
                ElementsAre("Cannot instantiate 'Missing': no prefab of that name is registered"));
    EXPECT_EQ(Object::Instantiate(GameObject::Create("plain")), nullptr);
    EXPECT_TRUE(log.Contains("'plain': it was not built from a prefab"));
}

TEST_F(LifecycleTest, ComponentLookupsFollowTheHierarchyAndActiveState) {
    GameObject& root = GameObject::Create("root");
    GameObject& mid = GameObject::Create("mid", &root.transform());
    GameObject& leaf = GameObject::Create("leaf", &mid.transform());
    Recorder& r = leaf.AddComponent<Recorder>(journal);
    // GetComponent looks at the object alone, while the next call searches down through two
    // levels.
    EXPECT_EQ(root.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &r);
    // The upward search begins with the object itself, so the leaf's own Transform is found before
    // its parent's.
    EXPECT_EQ(leaf.GetComponentInParent<Transform>(), &leaf.transform());
    EXPECT_EQ(r.GetComponentInParent<Recorder>(), &r);
    EXPECT_EQ(FindObjectOfType<Recorder>(), &r);
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), &r) << "as components call it";
    mid.SetActive(false);
    // Switching off mid hides the leaf as well. The default search passes over inactive objects,
    // and passing true includes them.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &r);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    // The three are root, mid and leaf; without the inactive ones only the root's is left.
    EXPECT_EQ(root.GetComponentsInChildren<Transform>(true).size(), 3u);
    EXPECT_EQ(root.GetComponentsInChildren<Transform>().size(), 1u);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject& go = GameObject::Create("go");
    Recorder& r = go.AddComponent<Recorder>(journal);
    journal.clear();
    Object::Destroy(r);
    rt.Step();
    // Destroying a component is deferred like destroying an object, so the pending Start and the
    // rest of the frame still run first.
    EXPECT_THAT(journal, ElementsAre("go:Start", "go:FixedUpdate", "go:Update", "go:LateUpdate",
                                     "go:OnDisable", "go:OnDestroy"));
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    LogCapture log;
    Object::Destroy(go.transform());
    // An object cannot be without a Transform, so the request is turned down with an error.
    EXPECT_TRUE(log.Contains("Cannot destroy the Transform of 'go'"));
}

}  // namespace
