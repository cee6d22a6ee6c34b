#include "src/debug/PlayerNameGenerator.h"

#include <array>
#include <unordered_map>
#include <utility>

#include "src/util/DevLog.h"

namespace Quillmere {
namespace {

constexpr const char* LOG_CATEGORY = "Debug";

// Openings and middles are exactly a consonant and a vowel, endings two or three letters: a name's
// length tells how it was built, so no two combinations can spell the same name.
constexpr std::array<std::string_view, 24> kOpenings = {
    "Ba", "Be", "Bo", "Da", "Do", "Ga", "He", "Ka", "Le", "Li", "Ma", "Mi",
    "Na", "No", "Ra", "Ri", "Sa", "So", "Ta", "Te", "Va", "Vi", "Wa", "Wi"};
constexpr std::array<std::string_view, 12> kMiddles = {"da", "la", "li", "lo", "ma", "mi",
                                                       "ra", "ri", "ro", "sa", "ve", "vi"};
constexpr std::array<std::string_view, 20> kEndings = {
    "bel", "del", "dor", "gan", "lin", "lor", "mar", "mir", "mon", "nar",
    "nor", "ra",  "ren", "rin", "ris", "sa",  "ton", "tor", "van", "wen"};

constexpr int kTwoSyllables = static_cast<int>(kOpenings.size() * kEndings.size());
constexpr int kNameCount =
    kTwoSyllables + static_cast<int>(kOpenings.size() * kMiddles.size() * kEndings.size());

}  // namespace

std::span<const std::string_view> PlayerNameGenerator::Openings() {
    return kOpenings;
}
std::span<const std::string_view> PlayerNameGenerator::Middles() {
    return kMiddles;
}
std::span<const std::string_view> PlayerNameGenerator::Endings() {
    return kEndings;
}

int PlayerNameGenerator::NameCount() {
    return kNameCount;
}

std::string PlayerNameGenerator::NameAt(int index) {
    if (index < 0 || index >= kNameCount) return {};
    const auto pick = [&index](std::span<const std::string_view> table) {
        const std::string_view syllable = table[static_cast<std::size_t>(index) % table.size()];
        index /= static_cast<int>(table.size());
        return syllable;
    };
    std::string name;
    if (index < kTwoSyllables) {
        const std::string_view ending = pick(kEndings);
        name.append(pick(kOpenings)).append(ending);
        return name;
    }
    index -= kTwoSyllables;
    const std::string_view ending = pick(kEndings);
    const std::string_view middle = pick(kMiddles);
    name.append(pick(kOpenings)).append(middle).append(ending);
    return name;
}

std::string PlayerNameGenerator::Next() {
    return NameAt(random_.Range(0, kNameCount));
}

std::vector<std::string> PlayerNameGenerator::NextBatch(int count) {
    if (count < 0 || count > kNameCount) {
        DevLog::LogError(LOG_CATEGORY,
                         "A batch of {0} player names was asked for; there are {1} different "
                         "names, so a batch holds 0 to {1}.",
                         count, kNameCount);
        return {};
    }
    // A partial shuffle of the indices 0..NameCount()-1: the first `count` are distinct and
    // uniformly chosen. Only the positions a swap touched are stored, so a small batch costs
    // its own size rather than the whole name space.
    std::unordered_map<int, int> swapped;
    const auto at = [&swapped](int position) {
        const auto it = swapped.find(position);
        return it == swapped.end() ? position : it->second;
    };
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int j = random_.Range(i, kNameCount);
        const int drawn = at(j);
        swapped[j] = at(i);
        names.push_back(NameAt(drawn));
    }
    return names;
}

}  // namespace Quillmere
