// The chunk spawner deals level chunks from a shuffled deck: the chunks already in the scene come
// first, their templates last in the first deck, and no template is dealt twice in a row across a
// reshuffle.

#include "src/enemies/GenericChunkSpawner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"

namespace {

using engine::Prefab;
using engine::Vector3;

// Counts its initialisations, so that a test can tell a chunk set up once from one that was missed
// or set up twice.
class Chunk : public Quillmere::GameBehaviour {
public:
    int initialised = 0;
    void OnInitialize() override { ++initialised; }
};

// Opens SpawnChunk to the tests, so that they can deal one chunk at a time, and lets them set the
// deck before the spawner is initialised.
class TestSpawner : public GenericChunkSpawner<Chunk> {
public:
    using GenericChunkSpawner<Chunk>::SpawnChunk;
    void SetPrefabs(std::vector<Prefab> deck) { prefabs = std::move(deck); }
};

struct ChunkSpawnerTest : ::testing::Test {
    engine::Runtime rt;
    // The scene chunks the next spawner is built with, as an editor would have placed them.
    std::vector<std::string> sceneChunks;

    ChunkSpawnerTest() {
        engine::Random::InitState(11);
        // The templates differ in name only. A dealt chunk carries the name of its template, which
        // is how the tests know the card it came from.
        for (const char* name : {"A", "B", "C"})
            rt.RegisterPrefab(name, [](engine::GameObject& root) { root.AddComponent<Chunk>(); });
        rt.RegisterPrefab("NotAChunk", [](engine::GameObject&) {});
        // The lambda captures the fixture and reads sceneChunks when the template is instantiated,
        // not when it is registered. A test must therefore fill the list before it calls Make.
        rt.RegisterPrefab("Spawner", [this](engine::GameObject& root) {
            auto& spawner = root.AddComponent<TestSpawner>();
            for (const std::string& name : sceneChunks) {
                engine::GameObject& chunk = engine::GameObject::Create(name, &root.transform());
                spawner.chunksFromScene.emplace_back(&chunk.AddComponent<Chunk>());
            }
        });
    }

    // Builds a spawner in the order it needs: instantiate it with its scene chunks, set the
    // parent, the number of start chunks and the deck, and initialise it last, since that already
    // deals the start chunks. With the default of 0 nothing is dealt and the test does the
    // dealing.
    TestSpawner& Make(std::vector<Prefab> deck, int startLevels = 0) {
        engine::GameObject* go = engine::Object::Instantiate(Prefab("Spawner"));
        auto& spawner = *go->GetComponent<TestSpawner>();
        spawner.spawnUnder = &engine::GameObject::Create("Level").transform();
        spawner.startLevels = startLevels;
        spawner.SetPrefabs(std::move(deck));
        spawner.OnInitialize();
        return spawner;
    }

    // Deals n chunks and gives their names in order. A deal that makes no chunk leaves an empty
    // name, so the list has n entries in any case.
    static std::vector<std::string> Deal(TestSpawner& spawner, int n) {
        std::vector<std::string> names;
        for (int k = 0; k < n; ++k) {
            Chunk* chunk = spawner.SpawnChunk();
            names.push_back(chunk ? chunk->gameObject().name() : "");
        }
        return names;
    }
};

::testing::AssertionResult NoRepeatsInARow(const std::vector<std::string>& names,
                                           std::size_t deckSize, bool acrossDecksOnly) {
    // Starts at 1 because each name is compared with the one before it. When only the borders
    // between decks count, just the multiples of the deck size are looked at: with three cards,
    // deal 3 against 2, then 6 against 5. This holds only if names begins with the first card of a
    // deck.
    for (std::size_t k = 1; k < names.size(); ++k) {
        if (acrossDecksOnly && k % deckSize != 0) continue;
        if (names[k] == names[k - 1])
            return ::testing::AssertionFailure() << names[k] << " twice in a row at deal " << k;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(ChunkSpawnerTest, NoTemplateIsDealtTwiceInARowAcrossReshuffles) {
    const struct {
        std::vector<Prefab> deck;
        bool acrossDecksOnly;
    } cases[] = {
        {{Prefab("A"), Prefab("B")}, false},
        {{Prefab("A"), Prefab("B"), Prefab("C")}, false},
        // A deck that holds a template twice may repeat it inside the deck, never across decks.
        {{Prefab("A"), Prefab("A"), Prefab("B")}, true},
    };
    for (const auto& c : cases) {
        TestSpawner& spawner = Make(c.deck);
        // That is 150 decks of two cards or 100 of three, so a repeat at a reshuffle has many
        // chances to show.
        const std::vector<std::string> names = Deal(spawner, 300);
        SCOPED_TRACE(::testing::Message() << c.deck.size() << " cards, first " << names[0]);
        EXPECT_TRUE(NoRepeatsInARow(names, c.deck.size(), c.acrossDecksOnly));
        EXPECT_EQ(spawner.SpawnCount(), 300);
    }
}

TEST_F(ChunkSpawnerTest, ATwoCardDeckThatEndedOnOneStartsWithTheOther) {
    TestSpawner& spawner = Make({Prefab("A"), Prefab("B")});
    // Each round deals 2 + 1 + 1 = 4 cards, two whole decks, so every round begins at the border
    // between two decks.
    for (int round = 0; round < 40; ++round) {
        Deal(spawner, 2);
        // Read before the next deal, because the used-up deck stays in place until that deal
        // shuffles it.
        const Prefab last = spawner.Deck().back();
        Deal(spawner, 1);
        EXPECT_NE(spawner.Deck().front(), last) << "round " << round;
        Deal(spawner, 1);
    }
}

TEST_F(ChunkSpawnerTest, SceneChunksComeFirstAndTheirTemplatesLastInTheFirstDeck) {
    // Set before Make, which builds the spawner with this chunk already in it.
    sceneChunks = {"B"};
    TestSpawner& spawner = Make({Prefab("A"), Prefab("B"), Prefab("C")}, 2);
    ASSERT_EQ(spawner.ChunkCount(), 3) << "the scene's chunk and the two dealt at the start";
    EXPECT_EQ(spawner[0]->gameObject().name(), "B");
    EXPECT_EQ(spawner[0]->initialised, 1);
    EXPECT_FALSE(spawner.WasSpawned(spawner[0]));
    // Dealt chunks are numbered on their own, while the runtime index counts the scene chunks as
    // well. With one scene chunk in front, dealt chunk 1 has runtime index 1 + 1 = 2.
    EXPECT_EQ(spawner.RuntimeIndexOf(spawner.GetSpawned(1)), 2);
    const std::string first = spawner.GetSpawned(0)->gameObject().name();
    const std::string second = spawner.GetSpawned(1)->gameObject().name();
    // B is already in the scene, so its card goes to the end of the first deck and the two chunks
    // dealt at the start must be A and C, in either order.
    EXPECT_NE(first, "B");
    EXPECT_NE(second, "B");
    EXPECT_EQ(spawner.Deck().back().name(), "B");
    // Only chunks 0 and 1 were dealt; an index past either end gives null.
    EXPECT_EQ(spawner.GetSpawned(2), nullptr);
    EXPECT_EQ(spawner.GetSpawned(-1), nullptr);
    // A chunk with one before it is left for the concrete spawner to attach: out of sight.
    EXPECT_EQ(spawner.GetSpawned(0)->transform().localPosition(), Vector3(1000, 0, 0));
    EXPECT_EQ(spawner.GetSpawned(0)->initialised, 1);
}

TEST_F(ChunkSpawnerTest, TheFirstDealtChunkGoesToTheStartAndANewStartRemovesTheDealtOnes) {
    TestSpawner& spawner = Make({Prefab("A"), Prefab("B")});
    spawner.startSpawnPoint = {0, 0, 7};
    spawner.startLevels = 3;
    // Make has initialised the spawner once with no start chunks. This second call is the one that
    // uses the start point and deals three, which takes a two-card deck through one reshuffle.
    spawner.OnInitialize();
    ASSERT_EQ(spawner.SpawnCount(), 3);
    // No chunk comes before this one, neither from the scene nor dealt, so it is put at the start
    // point.
    EXPECT_EQ(spawner.GetSpawned(0)->transform().position(), Vector3(0, 0, 7));
    EXPECT_EQ(spawner.GetSpawned(0)->transform().parent(), spawner.spawnUnder.get());
    // A Ref turns false once its object is destroyed, whereas a plain pointer could not be asked
    // any more.
    engine::Ref<Chunk> old(spawner.GetSpawned(0));
    spawner.OnInitialize();
    // The step lets the destruction of the old chunks take effect before the reference is tested.
    rt.Step();
    EXPECT_FALSE(old) << "dealt chunks go with the next initialisation";
    // Three and not six: the count starts again along with the chunks.
    EXPECT_EQ(spawner.SpawnCount(), 3);
}

TEST_F(ChunkSpawnerTest, AReplacementDeckIsRefusedWhenEmptyAndOtherwiseStartsOnADifferentCard) {
    TestSpawner& spawner = Make({Prefab("A"), Prefab("B")});
    // One card dealt puts the shuffle index at 1, the value that must survive each replacement
    // below.
    Deal(spawner, 1);
    const std::vector<Prefab> before = spawner.Deck();
    {
        // The capture lives only for the refused call, so the single entry it must hold can come
        // from nowhere else.
        engine::LogCapture log;
        spawner.ReplaceDeck({});
        EXPECT_TRUE(log.Contains("Replacement deck needs at least 1 prefab"));
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].context, &spawner);
    }
    EXPECT_EQ(spawner.Deck(), before) << "the old deck is kept";

    // The old last card is always among the three new ones. Left to chance it would come first in
    // about one of three tries, so twenty rounds would hardly pass by luck.
    for (int k = 0; k < 20; ++k) {
        const Prefab last = spawner.Deck().back();
        spawner.ReplaceDeck({Prefab("A"), Prefab("B"), Prefab("C")});
        EXPECT_NE(spawner.Deck().front(), last);
        EXPECT_EQ(spawner.ShuffleIndex(), 1) << "dealing goes on where it was";
    }
    // Nothing but the old last card: taken as it is (it cannot start otherwise).
    const Prefab last = spawner.Deck().back();
    // Both cards equal the old last one, so no order avoids the repeat. The deck must be accepted
    // as it is, without a search for another first card that would never end.
    spawner.ReplaceDeck({last, last});
    EXPECT_EQ(spawner.Deck(), std::vector<Prefab>({last, last}));

    // One card is dealt over and over.
    spawner.ReplaceDeck({Prefab("C")});
    // Each deal uses up the whole deck and the next one reshuffles it. The rule against repeats
    // gives way here, since there is no other card to begin with.
    EXPECT_EQ(Deal(spawner, 3), std::vector<std::string>({"C", "C", "C"}));
}

TEST_F(ChunkSpawnerTest, ADeckThatCannotDealStopsTheStartWithAnError) {
    engine::LogCapture log;
    TestSpawner& empty = Make({}, 2);
    // Two chunks were asked for at the start; none is made, and Make still returns.
    EXPECT_EQ(empty.SpawnCount(), 0);
    EXPECT_TRUE(log.Contains("The chunk deck is empty"));
    log.Clear();
    TestSpawner& wrong = Make({Prefab("NotAChunk")}, 2);
    EXPECT_EQ(wrong.SpawnCount(), 0);
    EXPECT_TRUE(log.Contains("Chunk template 'NotAChunk' does not make a chunk"));
    // Covers both spawners: neither failed start has left a chunk in the scene.
    EXPECT_EQ(engine::FindObjectsOfType<Chunk>().size(), 0u);
}

}  // namespace
