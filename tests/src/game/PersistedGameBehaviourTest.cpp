/*
 * Checks how a game behaviour keeps its state in the preferences store: loading on Initialize,
 * tracking unsaved changes and writing on SaveData. A small record type and a shop component stand
 * for real game data, and a second shop that reads the same key proves that the state travels
 * through the store. A stored value that cannot be read falls back to fresh data.
 */
#include "src/game/PersistedGameBehaviour.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/game/GameController.h"
#include "src/persistence/PlayerPrefsController.h"
#include "tests/support/TestSupport.h"

namespace Quillmere {
namespace {

// The defaults double as the sign of fresh data: level 0 and a sword.
struct Upgrades {
    int level = 0;
    std::string weapon = "sword";
    QUILL_RECORD(Upgrades, level, weapon)
};

class UpgradeShop : public PersistedGameBehaviourOf<Upgrades> {
public:
    // This name is the key under which the state is stored.
    std::string PersistedFieldName() const override { return "Upgrades"; }
    void TestSaveLoad() override {}
};

struct PersistedTest : ::testing::Test {
    quill::test::TempDir dir;
    engine::Runtime rt;
    PlayerPrefsController store;
    GameController* gc = nullptr;
    UpgradeShop* shop = nullptr;

    PersistedTest() {
        engine::Application::ResetForTests();
        engine::Application::SetPersistentDataPath(dir.str());
        gc = &engine::GameObject::Create("controller").AddComponent<GameController>();
        gc->saveGame = &store;
        shop = &engine::GameObject::Create("shop").AddComponent<UpgradeShop>();
    }
    // Closes the preferences before the member that owns the directory is destroyed.
    ~PersistedTest() override { engine::PlayerPrefs::Close(); }
};

TEST_F(PersistedTest, FreshDataIsDirtyAndSavedOnceUnderTheFieldName) {
    // Initialize looks for stored data; finding none, it keeps the record's defaults and marks
    // them as unsaved.
    shop->Initialize(gc);
    EXPECT_EQ(shop->State().weapon, "sword");
    EXPECT_TRUE(shop->IsDirty()) << "nothing stored: fresh data waits to be written";
    shop->SaveData();
    EXPECT_FALSE(shop->IsDirty());
    ASSERT_TRUE(store.HasKey("Upgrades"));
    const std::string written = store.GetString("Upgrades", "");
    shop->SaveData();  // clean: nothing is written again
    EXPECT_EQ(store.GetString("Upgrades", ""), written);

    shop->SetState({3, "axe"});
    EXPECT_TRUE(shop->IsDirty());
    shop->SaveData();
    // A separate component has no memory of the first one's state, so level 3 and the axe can only
    // come from the store. Loaded data starts clean.
    UpgradeShop& next = engine::GameObject::Create("next").AddComponent<UpgradeShop>();
    next.Initialize(gc);
    EXPECT_FALSE(next.IsDirty());
    EXPECT_EQ(next.State().level, 3);
    EXPECT_EQ(next.State().weapon, "axe");
}

TEST_F(PersistedTest, AnUnreadableValueGivesFreshData) {
    store.SetString("Upgrades", "not base64 xml");
    // Bad text is reported by the return value, not by an exception. The fresh state is dirty, so
    // the next save replaces the unreadable value.
    EXPECT_FALSE(shop->LoadData());
    EXPECT_EQ(shop->State().level, 0);
    EXPECT_TRUE(shop->IsDirty());
}

}  // namespace
}  // namespace Quillmere
