/*
 * Tests shuffling and random picking, drawn either from the engine's shared stream or from a
 * generator the caller passes in. Source puts both routes behind the same three functions, each
 * taking a seed, and most tests loop over Sources() to demand the same behaviour of both. Where
 * the outcome is random, a test collects results over many fixed seeds and compares the whole set,
 * so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <forward_list>
#include <functional>
#include <list>
#include <map>
#include <numeric>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/math/RandomGenerator.h"
#include "src/util/RandomExtensions.h"

namespace Quillmere {
namespace {

using Ints = std::vector<int>;

// Each behaviour runs once on the shared stream and once on a generator of its own, both seeded.
struct Source {
    // Goes into the trace, so that a failure tells which route broke.
    const char* name;
    std::function<void(Ints&, int seed)> shuffle;
    // The end is exclusive: 2 to 8 covers positions 2 through 7.
    std::function<void(Ints&, int start, int end, int seed)> shuffleRange;
    // Returns the chosen element and writes its index to id.
    std::function<int(const Ints&, int& id, int seed)> pick;
};

const std::vector<Source>& Sources() {
    // Built on the first call and kept, so the tests share one list that does not depend on the
    // order in which globals are set up.
    static const std::vector<Source> sources = {
        {"shared stream",
         [](Ints& v, int seed) {
             // Seeding right before the call makes the result depend on the seed alone, whatever
             // earlier tests drew from the stream.
             engine::Random::InitState(seed);
             RandomExtensions::Shuffle(v);
         },
         [](Ints& v, int start, int end, int seed) {
             engine::Random::InitState(seed);
             RandomExtensions::Shuffle(v, start, end);
         },
         [](const Ints& v, int& id, int seed) {
             engine::Random::InitState(seed);
             return RandomExtensions::GetRandom(v, id);
         }},
        {"own generator",
         [](Ints& v, int seed) {
             // A new generator for each call gives the same repeatability without the shared
             // stream.
             engine::RandomGenerator random(seed);
             RandomExtensions::Shuffle(v, random);
         },
         [](Ints& v, int start, int end, int seed) {
             engine::RandomGenerator random(seed);
             RandomExtensions::Shuffle(v, start, end, random);
         },
         [](const Ints& v, int& id, int seed) {
             engine::RandomGenerator random(seed);
             return RandomExtensions::GetRandom(v, id, random);
         }},
    };
    return sources;
}

// Fills each position with its own index, so a moved element shows where it came from.
Ints Iota(int n) {
    Ints v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

// Every visited position is swapped with another one, so three elements always take exactly two
// swaps: only the even arrangements can come out, never a single exchange of two elements.
TEST(UtilityShuffle, ThreeElementsOnlyEverTakeEvenArrangements) {
    // The starting order, reached when the second swap undoes the first, and the two rotations. A
    // single exchange such as {1, 0, 2} must not occur.
    const std::set<Ints> even = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};
    for (const Source& source : Sources()) {
        SCOPED_TRACE(source.name);
        std::map<Ints, int> seen;
        // Enough seeds for all three arrangements to turn up, which the set comparison requires.
        for (int seed = 1; seed <= 400; ++seed) {
            Ints v = Iota(3);
            source.shuffle(v, seed);
            ++seen[v];
        }
        std::set<Ints> kinds;
        for (const auto& [arrangement, count] : seen)
            kinds.insert(arrangement);
        EXPECT_EQ(kinds, even);
        // The last element moves in three cases out of four: it leaves and may be swapped back.
        EXPECT_GT(seen[(Ints{2, 0, 1})], seen[(Ints{0, 1, 2})]);
    }
}

TEST(UtilityShuffle, TwoElementsAreSwappedOrLeftInPlace) {
    for (const Source& source : Sources()) {
        SCOPED_TRACE(source.name);
        std::set<Ints> seen;
        for (int seed = 1; seed <= 100; ++seed) {
            Ints v = {7, 9};
            source.shuffle(v, seed);
            seen.insert(v);
        }
        // Both orders must occur, so a shuffle that swapped on every seed, or on none, would fail.
        EXPECT_EQ(seen, (std::set<Ints>{{7, 9}, {9, 7}}));
    }
}

TEST(UtilityShuffle, RangeShufflePermutesOnlyTheRangeAndRepeatsForASeed) {
    for (const Source& source : Sources()) {
        SCOPED_TRACE(source.name);
        Ints first = Iota(10);
        source.shuffleRange(first, 2, 8, 42);
        Ints again = Iota(10);
        source.shuffleRange(again, 2, 8, 42);
        EXPECT_EQ(first, again);
        // The positions on both sides of the range must still hold their own index.
        EXPECT_EQ((Ints{first[0], first[1], first[8], first[9]}), (Ints{0, 1, 8, 9}));
        // Sorting the range shows that no value was lost, doubled or brought in from outside.
        Ints middle(first.begin() + 2, first.begin() + 8);
        std::sort(middle.begin(), middle.end());
        EXPECT_EQ(middle, (Ints{2, 3, 4, 5, 6, 7}));
        // Rests on the chosen seed, since a shuffle can by chance end in the starting order.
        EXPECT_NE(first, Iota(10));
    }
}

// The redraw depends on where the range ends, not on its length: a two-position range ending
// past index 2 is always exchanged.
TEST(UtilityShuffle, TwoPositionRangeEndingPastTwoIsAlwaysExchanged) {
    for (const Source& source : Sources()) {
        SCOPED_TRACE(source.name);
        for (int seed = 1; seed <= 50; ++seed) {
            Ints v = Iota(5);
            source.shuffleRange(v, 3, 5, seed);
            EXPECT_EQ(v, (Ints{0, 1, 2, 4, 3}));
        }
    }
}

TEST(UtilityShuffle, RangesOutsideTheCollectionThrowAndTinyRangesAreLeftAlone) {
    for (const Source& source : Sources()) {
        SCOPED_TRACE(source.name);
        Ints v = Iota(4);
        // The exclusive end may be at most 4 here, the number of elements.
        EXPECT_THROW(source.shuffleRange(v, 0, 5, 1), std::out_of_range);
        EXPECT_THROW(source.shuffleRange(v, -1, 3, 1), std::out_of_range);
        // One position has no partner to swap with, and an end before the start covers nothing.
        // Neither is an error.
        source.shuffleRange(v, 2, 3, 1);
        source.shuffleRange(v, 3, 1, 1);
        EXPECT_EQ(v, Iota(4));
        Ints empty;
        source.shuffle(empty, 1);
        EXPECT_TRUE(empty.empty());
    }
}

TEST(UtilityShuffle, OwnGeneratorLeavesTheSharedStreamAlone) {
    engine::Random::InitState(5);
    // A copy of the state from before; a draw from the shared stream would make it differ at the
    // end.
    const engine::Random::State before = engine::Random::state();
    engine::RandomGenerator random(9);
    std::array<int, 6> values = {1, 2, 3, 4, 5, 6};
    RandomExtensions::Shuffle(values, random);
    // A view of the last five elements, made on the spot, shows that a temporary span is accepted
    // as well as a container.
    RandomExtensions::Shuffle(std::span<int>(values).subspan(1), random);
    int id = 0;
    RandomExtensions::GetRandom(values, id, random);
    EXPECT_EQ(engine::Random::state(), before);
}

TEST(UtilityGetRandom, DrawsEveryIndexAndReportsTheOneItTook) {
    const Ints values = {10, 11, 12, 13};
    for (const Source& source : Sources()) {
        SCOPED_TRACE(source.name);
        std::set<int> ids;
        for (int seed = 1; seed <= 200; ++seed) {
            // Not a valid index, so the checks below fail if the call does not write it.
            int id = -1;
            const int picked = source.pick(values, id, seed);
            // These two stop the test on failure, because the index is used to read from values
            // right after.
            ASSERT_GE(id, 0);
            ASSERT_LT(id, 4);
            EXPECT_EQ(picked, values[static_cast<std::size_t>(id)]);
            ids.insert(id);
        }
        EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3}));
        int first = -1;
        int second = -1;
        // The same seed must lead to the same index again.
        source.pick(values, first, 77);
        source.pick(values, second, 77);
        EXPECT_EQ(first, second);
    }
}

TEST(UtilityGetRandom, WorksOnSequencesWithoutIndexingAndGivesTheElementItself) {
    engine::RandomGenerator random(3);
    // A forward_list has neither indexing nor size(), so the pick has to work by walking the
    // elements.
    const std::forward_list<std::string> names = {"north", "east", "south"};
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i)
        seen.insert(RandomExtensions::GetRandom(names, random));
    EXPECT_EQ(seen, (std::set<std::string>{"north", "east", "south"}));

    std::list<int> single = {4};
    // With one element the pick is certain. Assigning through the result changes the list, so a
    // reference is returned and not a copy.
    RandomExtensions::GetRandom(single) = 8;
    EXPECT_EQ(single.front(), 8);
}

TEST(UtilityGetRandom, EmptyCollectionThrows) {
    engine::RandomGenerator random(1);
    const Ints empty;
    int id = 0;
    // There is no element to return, so both the shared stream and a generator of one's own end in
    // an exception.
    EXPECT_THROW(RandomExtensions::GetRandom(empty), std::out_of_range);
    EXPECT_THROW(RandomExtensions::GetRandom(empty, id, random), std::out_of_range);
}

}  // namespace
}  // namespace Quillmere
