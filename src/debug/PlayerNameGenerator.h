#pragma once
// Made-up player names for testers, bots and screenshots: two or three syllables from the tables
// here ("Tamir", "Saveren"), capitalised. Every syllable is a consonant and a vowel, the last may
// end in a consonant too, so names alternate and read aloud; the tables were checked so that no
// combination spells anything rude.
//
// The name space is every opening with an ending, and every opening with a middle and an ending;
// draws are uniform over it, so each syllable of a position is equally likely. A generator is
// seeded and keeps its own random stream: the same seed gives the same names, and drawing names
// leaves the game's shared stream alone.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/RandomGenerator.h"

namespace Quillmere {

class PlayerNameGenerator {
public:
    explicit PlayerNameGenerator(int seed) : random_(seed) {}

    // The syllable tables, by position in the name; openings are capitalised.
    static std::span<const std::string_view> Openings();
    static std::span<const std::string_view> Middles();
    static std::span<const std::string_view> Endings();

    // How many different names there are, and each of them by index in [0, NameCount()): first
    // the two-syllable names, then the three-syllable ones. An index outside gives "".
    static int NameCount();
    static std::string NameAt(int index);

    // One name; later draws may repeat it.
    std::string Next();
    // `count` names, no two alike, in random order. More names than NameCount(), or a negative
    // count, is refused: the error is logged and the batch is empty.
    std::vector<std::string> NextBatch(int count);

private:
    engine::RandomGenerator random_;
};

}  // namespace Quillmere
