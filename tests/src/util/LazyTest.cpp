/*
 * Drives lazily loaded assets, lazily created instances and the low-memory unloader through a
 * simulated runtime. The fixture registers a plain asset and a prefab asset under resource paths,
 * and the tests step frames by hand, because destruction, release and unloading take effect over
 * later frames. Resources::loadedCount() is the common measure: an asset that nobody holds still
 * counts until an unload frees it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "src/util/ILazyInstance.h"
#include "src/util/LazyInstance.h"
#include "src/util/LazyPrefab.h"
#include "src/util/LazyUnloader.h"

using namespace Quillmere;
using engine::GameObject;
using engine::Resources;

namespace {

struct WaveTable {
    int waves = 12;
};

// A popup that closes from its own Update, as one does when its button is pressed.
class Popup : public engine::Behaviour, public ILazyInstance {
public:
    // Set by a test to request a close; the next Update consumes it.
    bool closeNow = false;
    void AddEndOfObjectListener(std::function<void()> action) override {
        // Stored in the event that Update fires, so a listener learns of the close while the
        // popup's own Update is still running.
        closed_.AddListener(std::move(action));
    }
    void Update() override {
        // The flag is cleared before the listeners run, so one request fires the event once,
        // however many frames follow.
        if (std::exchange(closeNow, false)) closed_.Invoke();
    }

private:
    engine::Event<> closed_;
};

struct LazyTest : ::testing::Test {
    engine::Runtime rt;
    LazyTest() {
        Resources::Register<WaveTable>("Tuning/Waves", [] { return WaveTable{}; });
        // Two registrations meet here: the resource path yields an asset holding a prefab named
        // ShopPopup, and that name leads to the builder below, which puts a Popup on the root
        // object.
        Resources::Register<PrefabAsset<Popup>>(
            "UI/Shop", [] { return PrefabAsset<Popup>{engine::Prefab("ShopPopup")}; });
        rt.RegisterPrefab("ShopPopup", [](GameObject& root) { root.AddComponent<Popup>(); });
    }
    // Runs two frames after the request, so that the unload has finished before a caller counts
    // assets.
    void Unload() {
        Resources::UnloadUnusedAssets();
        rt.Steps(2);
    }
};

TEST_F(LazyTest, AssetStaysUntilEveryUseIsReleasedAndTheNextUnloadFreesIt) {
    LazyPrefab<WaveTable> waves;
    waves.resourcePath = "Tuning/Waves";
    GameObject& spawner = GameObject::Create("spawner");
    EXPECT_FALSE(waves.IsLoaded());

    std::shared_ptr<WaveTable> first = waves.GetPrefab(&spawner);
    EXPECT_EQ(waves.GetPrefab(&spawner), first) << "the same user twice counts twice";
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->waves, 12);
    // Drops the test's own pointer, so that the lazy reference is the one holder left during the
    // unload below.
    first.reset();

    // Two GetPrefab calls by the same user need two releases, so after this one a use remains and
    // the asset stays loaded.
    waves.ReleasePrefab(&spawner);
    EXPECT_TRUE(waves.IsLoaded());
    Unload();
    EXPECT_EQ(Resources::loadedCount(), 1) << "still held by the lazy reference";

    waves.ReleasePrefab(&spawner);
    EXPECT_FALSE(waves.IsLoaded());
    EXPECT_EQ(Resources::loadedCount(), 1) << "freed by an unload, not by the release";
    Unload();
    EXPECT_EQ(Resources::loadedCount(), 0);
}

TEST_F(LazyTest, GetInstanceWithoutLoadingBeforeAnyInstanceGivesNoneAndLoadsNothing) {
    LazyInstance<Popup> shop;
    shop.resourcePath = "UI/Shop";
    GameObject& canvas = GameObject::Create("canvas");
    // Comparing the total afterwards also catches an object created outside the canvas.
    const int objects = rt.liveObjectCount();

    EXPECT_EQ(shop.GetInstance(false, &canvas.transform()), nullptr);
    EXPECT_FALSE(shop.HasInstance());
    EXPECT_FALSE(shop.IsLoaded());
    EXPECT_EQ(Resources::loadedCount(), 0);
    EXPECT_EQ(rt.liveObjectCount(), objects);
}

TEST_F(LazyTest, ClosingTheInstanceDestroysItAndReleasesTheAssetAFrameLater) {
    LazyInstance<Popup> shop;
    shop.resourcePath = "UI/Shop";
    GameObject& canvas = GameObject::Create("canvas");

    Popup* popup = shop.GetInstance(true, &canvas.transform());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject().parent(), &canvas);
    EXPECT_EQ(shop.GetInstance(true, &canvas.transform()), popup);
    EXPECT_EQ(canvas.childCount(), 1);
    EXPECT_TRUE(shop.IsLoaded());

    // The first step runs the popup's Update, which closes it and takes it off the canvas; the
    // asset is let go in the second step.
    popup->closeNow = true;
    rt.Step();
    EXPECT_EQ(canvas.childCount(), 0);
    EXPECT_FALSE(shop.HasInstance());
    EXPECT_TRUE(shop.IsLoaded()) << "released only once the object is gone";
    rt.Step();
    EXPECT_FALSE(shop.IsLoaded());
    Unload();
    EXPECT_EQ(Resources::loadedCount(), 0);

    ASSERT_NE(shop.GetInstance(true, &canvas.transform()), nullptr) << "made again on demand";
    EXPECT_EQ(canvas.childCount(), 1);
}

// The unloader's purges show as the freeing of an asset that was loaded and dropped.
struct UnloaderTest : LazyTest {
    // The returned pointer is dropped at once, leaving the asset loaded without a holder. A later
    // count of 0 therefore shows that a purge ran.
    void Litter() { Resources::Load<WaveTable>("Tuning/Waves"); }
};

TEST_F(UnloaderTest, NoticesWithinTheDelayOfAPurgeStartNoOther) {
    GameObject::Create("memory").AddComponent<LazyUnloader>();
    rt.StepSeconds(1.0);
    Litter();
    engine::Application::NotifyLowMemory();
    rt.StepSeconds(1.0);
    EXPECT_EQ(Resources::loadedCount(), 0) << "the first notice purges";

    // Notices fall 1, 2 and 7 seconds into the test. The second is dropped rather than postponed,
    // since five more seconds bring no purge.
    Litter();
    engine::Application::NotifyLowMemory();
    rt.StepSeconds(5.0);
    EXPECT_EQ(Resources::loadedCount(), 1) << "a notice one second later is ignored";

    engine::Application::NotifyLowMemory();
    rt.Steps(2);
    EXPECT_EQ(Resources::loadedCount(), 0) << "six seconds after the first, another purge";
}

TEST_F(UnloaderTest, NoticeSoonAfterASceneLoadIsIgnored) {
    rt.RegisterScene(
        "Arena", [](engine::Scene&) { GameObject::Create("memory").AddComponent<LazyUnloader>(); });
    rt.StepSeconds(2.0);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Arena"));
    Litter();

    rt.StepSeconds(4.0);
    // The runtime is 6 seconds old but the scene only 4, so the delay counts from the load. The
    // notice at 5.5 seconds gets through.
    engine::Application::NotifyLowMemory();
    rt.Steps(2);
    EXPECT_EQ(Resources::loadedCount(), 1);

    rt.StepSeconds(1.5);
    engine::Application::NotifyLowMemory();
    rt.Steps(2);
    EXPECT_EQ(Resources::loadedCount(), 0);
}

}  // namespace
