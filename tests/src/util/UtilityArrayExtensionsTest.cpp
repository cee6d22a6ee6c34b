/*
 * Exercises helpers that resize, sort, swap and compact arrays in place, and the comparers that
 * sorting takes. Resizing works with two callbacks: one makes the elements for new slots, the
 * other receives the elements that are cut off. A bad size, swap index or sort start raises
 * std::out_of_range, while a sort end outside the array is read as the end of the array.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "src/util/ArrayExtensions.h"
#include "src/util/LambdaComparer.h"

namespace Quillmere {
namespace {

using Strings = std::vector<std::string>;

TEST(UtilityResizeArray, ShrinkingHandsTheCutElementsToRemoveFromTheLast) {
    Strings slots = {"a", "b", "c"};
    Strings removed;
    // No creator is needed for shrinking, so null is accepted. Going from three elements to one
    // hands over c first and then b.
    ArrayExtensions::ResizeArrayTo(slots, 1, nullptr,
                                   [&removed](std::string& s) { removed.push_back(s); });
    EXPECT_EQ(removed, (Strings{"c", "b"}));
    EXPECT_EQ(slots, Strings{"a"});
}

TEST(UtilityResizeArray, GrowingFillsNewSlotsInOrder) {
    struct Case {
        Strings start;
        int size;
        bool withCreate;
        Strings expected;
    };
    const std::vector<Case> cases = {
        {{"a"}, 3, true, {"a", "new1", "new2"}},
        {{}, 2, true, {"new1", "new2"}},
        {{"a"}, 3, false, {"a", "", ""}},
        {{"a", "b"}, 2, true, {"a", "b"}},
        {{"a", "b"}, 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Strings slots = c.start;
        int created = 0;
        int removed = 0;
        // Stays empty when the case has no creator; new slots then hold empty strings, as in the
        // third row.
        std::function<std::string()> create;
        // The number is raised before use, so it records the order of the calls: the first new
        // slot must hold new1 and the next new2.
        if (c.withCreate) create = [&created] { return "new" + std::to_string(++created); };
        ArrayExtensions::ResizeArrayTo(slots, c.size, create,
                                       [&removed](std::string&) { ++removed; });
        EXPECT_EQ(slots, c.expected);
        // An unchanged size must run neither callback, which the comparison of contents alone
        // would not show.
        if (c.size == static_cast<int>(c.start.size())) {
            EXPECT_EQ(created + removed, 0);
        }
    }
}

TEST(UtilityResizeArray, AbsentArrayIsLeftAloneAndNegativeSizeThrows) {
    // A null pointer means there is no array, so the call returns without asking the creator for
    // anything. A valid pointer resizes the array it points to.
    std::vector<int>* absent = nullptr;
    bool called = false;
    ArrayExtensions::ResizeArrayTo(absent, 4, [&called] {
        called = true;
        return 1;
    });
    EXPECT_FALSE(called);
    std::vector<int> values = {1, 2};
    ArrayExtensions::ResizeArrayTo(&values, 3, [] { return 9; });
    EXPECT_EQ(values, (std::vector<int>{1, 2, 9}));
    EXPECT_THROW(ArrayExtensions::ResizeArrayTo(values, -1), std::out_of_range);
    // The negative size was rejected before any change, so the three elements of the earlier call
    // remain.
    EXPECT_EQ(values.size(), 3u);
}

TEST(UtilityArraySort, SortsTheRangeByTheComparer) {
    const auto byValue = LambdaComparer<int>::From([](int v) { return v; });
    struct Case {
        int start;
        int end;
        std::vector<int> expected;
    };
    // The end is exclusive, and -1 or 99 stands for the end of the array. For 1 to 4, the values
    // 9, 3, 1 at positions 1 to 3 become 1, 3, 9. An end below the start changes nothing.
    const std::vector<Case> cases = {
        {0, -1, {1, 2, 3, 5, 8, 9}}, {0, 99, {1, 2, 3, 5, 8, 9}}, {1, 4, {5, 1, 3, 9, 8, 2}},
        {2, -1, {5, 9, 1, 2, 3, 8}}, {3, 4, {5, 9, 3, 1, 8, 2}},  // a single element
        {4, 2, {5, 9, 3, 1, 8, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
        std::vector<int> values = {5, 9, 3, 1, 8, 2};
        ArrayExtensions::Sort(values, byValue, c.start, c.end);
        EXPECT_EQ(values, c.expected);
    }
    std::vector<int> values = {1, 2};
    // Unlike the end, a negative start has no special meaning and throws.
    EXPECT_THROW(ArrayExtensions::Sort(values, byValue, -1, 2), std::out_of_range);
}

TEST(UtilityArraySort, KeyComparersOrderByKeyAndKeepTiesInPlace) {
    using Entry = std::pair<std::string, int>;
    std::vector<Entry> entries = {{"ogre", 3}, {"imp", 1}, {"troll", 3}, {"bat", 2}};
    // Orders by number from high to low, while ogre and troll, both 3, keep their order. Reversing
    // an ascending result instead would put troll first.
    ArrayExtensions::Sort(
        entries, LambdaComparer<Entry>::FromReversed([](const Entry& e) { return e.second; }));
    EXPECT_EQ(entries, (std::vector<Entry>{{"ogre", 3}, {"troll", 3}, {"bat", 2}, {"imp", 1}}));
    ArrayExtensions::Sort(entries,
                          LambdaComparer<Entry>::From([](const Entry& e) { return e.first; }));
    EXPECT_EQ(entries.front().first, "bat");
    EXPECT_EQ(entries.back().first, "troll");

    // Built from a three-way function whose sign gives the order: b - a is positive when b is
    // larger, which puts larger values first. Less() turns it into the yes-or-no predicate that
    // std::sort needs.
    const LambdaComparer<int> descending([](const int& a, const int& b) { return b - a; });
    std::vector<int> values = {1, 3, 2};
    std::sort(values.begin(), values.end(), descending.Less());
    EXPECT_EQ(values, (std::vector<int>{3, 2, 1}));
}

TEST(UtilityArrayExtensions, SwapChecksIndices) {
    std::array<int, 3> values = {1, 2, 3};
    ArrayExtensions::Swap(values, 0, 2);
    EXPECT_EQ(values, (std::array<int, 3>{3, 2, 1}));
    // Index 3 is one past the last element. The bad index is tried in either position.
    EXPECT_THROW(ArrayExtensions::Swap(values, 0, 3), std::out_of_range);
    EXPECT_THROW(ArrayExtensions::Swap(values, -1, 1), std::out_of_range);
}

TEST(UtilityArrayExtensions, IsNullOrEmpty) {
    const std::vector<int> empty;
    const std::vector<int> one = {1};
    // The cast gives the null pointer a container type, which a bare nullptr lacks.
    EXPECT_TRUE(ArrayExtensions::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_TRUE(ArrayExtensions::IsNullOrEmpty(&empty));
    EXPECT_FALSE(ArrayExtensions::IsNullOrEmpty(&one));
    EXPECT_TRUE(ArrayExtensions::IsNullOrEmpty(std::optional<std::vector<int>>()));
    EXPECT_FALSE(ArrayExtensions::IsNullOrEmpty(std::optional<std::vector<int>>(one)));
}

TEST(UtilityArrayExtensions, FrontSortGathersSetEntriesInOrder) {
    std::vector<std::optional<int>> slots = {std::nullopt, 4, std::nullopt, 7, 9, std::nullopt};
    // The result is the number of set entries, and so also the index of the first empty slot after
    // the move.
    EXPECT_EQ(ArrayExtensions::FrontSort(slots), 3);
    EXPECT_EQ(slots,
              (std::vector<std::optional<int>>{4, 7, 9, std::nullopt, std::nullopt, std::nullopt}));
}

}  // namespace
}  // namespace Quillmere
