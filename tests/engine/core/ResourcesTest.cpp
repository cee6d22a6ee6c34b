/*
 * Pins how assets are registered by path, loaded on demand, shared and freed. The fixture
 * registers loaders, and nothing is built until a Load names the path. The loaded asset is then
 * kept and handed out as a shared pointer, so later loads return the same object. Unloading takes
 * effect in the next frame and spares what someone outside still holds, so those tests must step
 * the runtime.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

struct WaveTable {
    int waves = 0;
};

struct Deck {
    std::shared_ptr<WaveTable> waves;  // an asset that holds another one
};

struct ResourcesTest : ::testing::Test {
    Runtime rt;
    // Counts runs of the "Tuning/Waves" loader, which tells a shared asset from a rebuilt one.
    int builds = 0;
    ResourcesTest() {
        Resources::Register<WaveTable>("Tuning/Waves", [this] {
            ++builds;
            return WaveTable{12};
        });
        // A loader may return the asset by value, as above, or a shared pointer to it, as here.
        Resources::Register<WaveTable>("Tuning/Boss", [] { return std::make_shared<WaveTable>(); });
        // This loader loads another asset while it is itself being loaded, so Load has to cope
        // with nested calls.
        Resources::Register<Deck>("Decks/Starter",
                                  [] { return Deck{Resources::Load<WaveTable>("Tuning/Waves")}; });
        Resources::Register<Deck>("Decks/Broken",
                                  []() -> Deck { throw std::runtime_error("bad deck"); });
        Resources::Register<Deck>("Decks/Missing", [] { return std::shared_ptr<Deck>(); });
    }
};

TEST_F(ResourcesTest, LoadsOnFirstUseAndSharesTheLoadedAsset) {
    EXPECT_EQ(Resources::loadedCount(), 0);
    std::shared_ptr<WaveTable> a = Resources::Load<WaveTable>("Tuning/Waves");
    std::shared_ptr<WaveTable> b = Resources::Load<WaveTable>("Tuning/Waves");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->waves, 12);
    EXPECT_EQ(a, b);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(Resources::loadedCount(), 1);
}

TEST_F(ResourcesTest, FailedLoadsGiveNullAndAnError) {
    struct Case {
        const char* path;
        const char* error;
    };
    const Case cases[] = {
        {"Tuning/Nowhere", "Cannot load 'Tuning/Nowhere': no resource of that path is registered"},
        {"Tuning/Waves", "Cannot load 'Tuning/Waves': it is registered as another type"},
        {"Decks/Broken", "Cannot load 'Decks/Broken': its loader gave no asset"},
        {"Decks/Missing", "Cannot load 'Decks/Missing': its loader gave no asset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A fresh capture for each case, so ElementsAre sees that case's single error.
        LogCapture log;
        EXPECT_EQ(Resources::Load<Deck>(c.path), nullptr);
        EXPECT_THAT(log.messages(LogType::Error), ElementsAre(c.error));
    }
    EXPECT_EQ(Resources::loadedCount(), 0);
    EXPECT_EQ(builds, 0) << "a type mismatch is found before anything is built";
}

TEST_F(ResourcesTest, UnloadFinishesAFrameLaterAndFreesOnlyWhatNobodyHolds) {
    std::shared_ptr<WaveTable> held = Resources::Load<WaveTable>("Tuning/Boss");
    // Marks this instance: a rebuilt one would be back at 0.
    held->waves = 3;
    // The result is dropped at once, leaving this asset with no holder outside the store.
    Resources::Load<WaveTable>("Tuning/Waves");
    ASSERT_EQ(Resources::loadedCount(), 2);

    AsyncOperation op = Resources::UnloadUnusedAssets();
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(Resources::loadedCount(), 2) << "nothing is freed before the next frame";
    rt.Step();
    EXPECT_TRUE(op.isDone());
    EXPECT_TRUE(op.succeeded());
    EXPECT_EQ(Resources::loadedCount(), 1);

    EXPECT_EQ(Resources::Load<WaveTable>("Tuning/Boss"), held) << "the held asset survives";
    EXPECT_EQ(held->waves, 3);
    Resources::Load<WaveTable>("Tuning/Waves");
    // One build before the unload and one after make 2.
    EXPECT_EQ(builds, 2) << "a freed asset is built again on its next load";

    held.reset();
    // The returned operation is dropped, and the unload must still finish.
    Resources::UnloadUnusedAssets();
    rt.Step();
    EXPECT_EQ(Resources::loadedCount(), 0);
}

TEST_F(ResourcesTest, AnAssetFreedByUnloadLetsGoOfTheAssetsItHeld) {
    std::shared_ptr<Deck> deck = Resources::Load<Deck>("Decks/Starter");
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->waves, Resources::Load<WaveTable>("Tuning/Waves"));
    deck.reset();
    ASSERT_EQ(Resources::loadedCount(), 2);
    Resources::UnloadUnusedAssets();
    rt.Step();
    // The waves are held by the deck until the deck is freed, so one unload has to look again
    // after freeing something, or it would leave 1 here.
    EXPECT_EQ(Resources::loadedCount(), 0);
}

}  // namespace
