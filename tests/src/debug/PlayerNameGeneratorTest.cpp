/*
 * Tests the name generator by comparing its random draws with the full list of names it can spell.
 * The list, read by index, is checked for distinct, readable and harmless names. Seeded draws are
 * then split back into syllables and counted against the generator's own tables, both for single
 * names and for batches. The last tests cover the limits of a batch: no repeats up to the whole
 * list, and a logged refusal beyond it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/math/Random.h"
#include "src/debug/PlayerNameGenerator.h"

using Quillmere::PlayerNameGenerator;
using ::testing::ElementsAre;

namespace {

using Names = std::vector<std::string>;

// Reads the names in index order, which also serves as the unshuffled reference for the full
// batch.
Names WholeNameSpace() {
    Names names;
    for (int i = 0; i < PlayerNameGenerator::NameCount(); ++i)
        names.push_back(PlayerNameGenerator::NameAt(i));
    return names;
}

TEST(PlayerNameGenerator, EveryCombinationSpellsADifferentReadableName) {
    const std::size_t openings = PlayerNameGenerator::Openings().size();
    const std::size_t middles = PlayerNameGenerator::Middles().size();
    const std::size_t endings = PlayerNameGenerator::Endings().size();
    // Names have an opening and an ending, with or without a middle between them, hence the two
    // products.
    EXPECT_EQ(static_cast<std::size_t>(PlayerNameGenerator::NameCount()),
              openings * endings + openings * middles * endings);

    const Names names = WholeNameSpace();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const std::string& name : names) {
        // Openings and middles have two letters, so endings of two or three give 4 to 5 letters
        // without a middle and 6 to 7 with one.
        ASSERT_GE(name.size(), 4u) << name;
        ASSERT_LE(name.size(), 7u) << name;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
        EXPECT_TRUE(std::all_of(name.begin() + 1, name.end(), [](unsigned char c) {
            return std::islower(c);
        })) << name;
    }
    // The index one below the first and the one just past the last both give an empty name.
    EXPECT_EQ(PlayerNameGenerator::NameAt(-1), "");
    EXPECT_EQ(PlayerNameGenerator::NameAt(PlayerNameGenerator::NameCount()), "");
}

// A safety net for whoever adds a syllable: no combination may spell one of these anywhere in a
// name.
TEST(PlayerNameGenerator, NoNameSpellsSomethingRude) {
    const char* fragments[] = {"anal",  "anus", "bitch", "boob", "butt",  "cock",  "coon",  "crap",
                               "cum",   "cunt", "damn",  "dick", "fag",   "fuck",  "haram", "hamas",
                               "hell",  "homo", "kike",  "kkk",  "nazi",  "neg",   "nig",   "paki",
                               "penis", "piss", "poo",   "porn", "rape",  "satan", "sex",   "shit",
                               "slut",  "tit",  "turd",  "twat", "vagin", "wank",  "whore"};
    for (std::string name : WholeNameSpace()) {
        // Names start with a capital, so without lowering them a fragment at the very start would
        // be missed.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        for (const char* fragment : fragments)
            EXPECT_EQ(name.find(fragment), std::string::npos) << name << " holds " << fragment;
    }
}

TEST(PlayerNameGenerator, TheSeedAloneDecidesTheNames) {
    // Snapshot of the shared random stream, compared at the end to show that the generators draw
    // from a state of their own.
    const engine::Random::State shared = engine::Random::state();
    PlayerNameGenerator a(7), b(7), c(8);
    const Names fromA = a.NextBatch(50);
    EXPECT_EQ(fromA, b.NextBatch(50));
    EXPECT_NE(fromA, c.NextBatch(50));
    // Both have drawn the same batch before this, so equal seeds must also stay in step from one
    // call to the next.
    EXPECT_EQ(a.Next(), b.Next());
    EXPECT_EQ(engine::Random::state(), shared) << "drawing names moved the game's shared stream";
}

// Splits a name back into its syllables: openings and middles are two letters, so the length
// says which positions a name has.
struct Tally {
    std::map<std::string, int> openings, middles, endings;
    int twoSyllables = 0;
    int total = 0;

    void Add(const std::string& name) {
        ++total;
        openings[name.substr(0, 2)]++;
        // The two lengths cannot be confused: the longest name without a middle has 2 + 3 = 5
        // letters, the shortest with one has 2 + 2 + 2 = 6.
        if (name.size() <= 5) {
            ++twoSyllables;
            endings[name.substr(2)]++;
        } else {
            middles[name.substr(2, 2)]++;
            endings[name.substr(4)]++;
        }
    }
};

// Every syllable of `table` was seen about `expected` times. The margin is many standard
// deviations wide for these counts, so the seeded draws pass by a wide margin while a skewed
// draw (a favoured syllable, a fixed syllable count) fails.
void ExpectEven(const std::map<std::string, int>& seen, std::span<const std::string_view> table,
                double expected, const char* position) {
    // Also fails if a name splits into a syllable that is not in the table, provided the others
    // were all drawn.
    EXPECT_EQ(seen.size(), table.size()) << position << ": some syllables were never drawn";
    for (std::string_view syllable : table) {
        const auto it = seen.find(std::string(syllable));
        // A syllable that was never drawn counts as 0 and so falls outside the margin below.
        const int count = it == seen.end() ? 0 : it->second;
        EXPECT_NEAR(count, expected, expected * 0.15) << position << " '" << syllable << "'";
    }
}

void ExpectUniformOverTheNameSpace(const Tally& t) {
    const double n = PlayerNameGenerator::NameCount();
    const double openings = static_cast<double>(PlayerNameGenerator::Openings().size());
    const double middles = static_cast<double>(PlayerNameGenerator::Middles().size());
    const double endings = static_cast<double>(PlayerNameGenerator::Endings().size());
    // With all names equally likely, the share without a middle is openings * endings / n, which
    // reduces to 1 / (1 + middles). Choosing the syllable count by an even coin toss would give
    // far too many short names.
    const double twoShare = openings * endings / n;
    EXPECT_NEAR(t.twoSyllables, t.total * twoShare, t.total * twoShare * 0.15);
    ExpectEven(t.openings, PlayerNameGenerator::Openings(), t.total / openings, "opening");
    // Names without a middle are taken out first, because they add nothing to this tally.
    ExpectEven(t.middles, PlayerNameGenerator::Middles(), (t.total - t.twoSyllables) / middles,
               "middle");
    ExpectEven(t.endings, PlayerNameGenerator::Endings(), t.total / endings, "ending");
}

TEST(PlayerNameGenerator, SingleDrawsAreEvenOverEverySyllable) {
    PlayerNameGenerator generator(12345);
    Tally tally;
    for (int i = 0; i < 60000; ++i)
        tally.Add(generator.Next());
    ExpectUniformOverTheNameSpace(tally);
}

TEST(PlayerNameGenerator, BatchesAreEvenOverEverySyllable) {
    PlayerNameGenerator generator(99);
    Tally tally;
    // 20000 batches of three give 60000 names, the same sample size as the single draws, so the
    // same margin fits.
    for (int i = 0; i < 20000; ++i) {
        for (const std::string& name : generator.NextBatch(3))
            tally.Add(name);
    }
    ExpectUniformOverTheNameSpace(tally);
}

TEST(PlayerNameGenerator, ABatchNeverRepeatsANameUpToTheWholeNameSpace) {
    PlayerNameGenerator generator(3);
    const int all = PlayerNameGenerator::NameCount();
    // The sizes near the whole name space are the hard ones: by the last draws nearly all names
    // are taken. The generator is shared by the rounds, so a name may come back in a later batch,
    // just not within one.
    for (int count : {1, 2, 500, all - 1, all}) {
        const Names batch = generator.NextBatch(count);
        ASSERT_EQ(batch.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(std::set<std::string>(batch.begin(), batch.end()).size(), batch.size())
            << "a batch of " << count;
    }
    // The whole name space comes out shuffled, not in table order.
    EXPECT_NE(generator.NextBatch(all), WholeNameSpace());
}

TEST(PlayerNameGenerator, BatchesBeyondTheNameSpaceAreRefusedWithTheReason) {
    PlayerNameGenerator generator(5);
    engine::LogCapture log;
    EXPECT_TRUE(generator.NextBatch(0).empty());
    EXPECT_TRUE(log.entries().empty()) << "an empty batch is not an error";

    const int all = PlayerNameGenerator::NameCount();
    for (int count : {all + 1, 1'000'000, -1}) {
        // Emptied for each count, so that ElementsAre sees exactly one message per refused call.
        log.Clear();
        EXPECT_TRUE(generator.NextBatch(count).empty()) << count;
        // The 6240 is written out, so adding a syllable changes the count and this text has to
        // follow. For all + 1 the message asks for 6241.
        EXPECT_THAT(log.messages(engine::LogType::Error),
                    ElementsAre("[ARENA][Debug]: A batch of " + std::to_string(count) +
                                " player names was asked for; there are 6240 different names, "
                                "so a batch holds 0 to 6240."));
    }
    // The refused calls leave the generator able to deliver the largest batch it allows.
    EXPECT_EQ(generator.NextBatch(all).size(), static_cast<std::size_t>(all));
}

}  // namespace
