/*
 * Recovers the texts that filled a format string's numbered placeholders by matching the finished
 * text against that format. The tests cover ordering, greedy matching, mismatches, a format that
 * cannot be turned into an expression, and simultaneous use from several threads.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "src/util/StringUnformat.h"

namespace Quillmere {
namespace {

using Parts = std::vector<std::string>;

// Results are ordered by placeholder number, not by place in the text: "12 of 30" read with "{1}
// of {0}" gives 30 first. A mismatch and a format without placeholders both give an empty list.
TEST(UtilityStringUnformat, RecoversThePlaceholderTexts) {
    struct Case {
        std::string input;
        std::string format;
        Parts expected;
    };
    const std::vector<Case> cases = {
        {"12 of 30", "{0} of {1}", {"12", "30"}},
        {"12 of 30", "{1} of {0}", {"30", "12"}},
        {"a-b-c", "{0}-{1}", {"a-b", "c"}},  // greedy: the first group takes all it can
        {"(x) costs $5.00? [sale]", "({0}) costs ${1}? [{2}]", {"x", "5.00", "sale"}},
        {"1+1=2 | *", "{0}+{1}={2} | *", {"1", "1", "2"}},
        {"Wave 3", "Wave {0}", {"3"}},
        {"7 items\n", "{0} items", {"7"}},  // the end anchor allows one final line feed
        {"a b c", "{0} {2}", {"a b"}},      // {1} is missing, so collecting stops there
        {"no placeholders", "no placeholders", {}},
        {"nothing like it", "{0} of {1}", {}},
        {"prefix 1 of 2", "P{0} of {1}", {}},
        {"1 of 2 more", "{0} of {1}.", {}},
        {" of 2", "{0} of {1}", {}},  // a group needs at least one character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format + " <- " + c.input);
        EXPECT_EQ(StringUnformat::Unformat(c.input, c.format), c.expected);
    }
}

TEST(UtilityStringUnformat, FormatThatMakesNoExpressionThrows) {
    // The format's backslash reaches the expression as an escape, and \k is not a valid one.
    EXPECT_THROW(StringUnformat::Unformat("a k", "{0} \\k"), std::invalid_argument);
}

TEST(UtilityStringUnformat, ConcurrentFirstUsesAgree) {
    std::vector<Parts> results(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < results.size(); ++i) {
        // Each thread writes only its own slot of a vector sized beforehand, so the results need
        // no lock; they are read after joining.
        threads.emplace_back([&results, i] {
            results[i] = StringUnformat::Unformat("HP " + std::to_string(i) + "/9", "HP {0}/{1}");
        });
    }
    for (std::thread& t : threads)
        t.join();
    for (std::size_t i = 0; i < results.size(); ++i)
        EXPECT_EQ(results[i], (Parts{std::to_string(i), "9"}));
}

}  // namespace
}  // namespace Quillmere
