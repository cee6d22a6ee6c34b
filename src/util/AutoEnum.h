#pragma once
// A list of named entries edited like an enumeration: RebuildFrom matches it to a list of names,
// dropping the names that went and numbering every entry by its name's position.

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "src/util/EnumEntry.h"

namespace Quillmere {

class AutoEnum {
public:
    std::vector<EnumEntry> entries;

    void Add(EnumEntry entry) { entries.push_back(std::move(entry)); }

    // Removes the entries whose name is not among `names`; then the entry named names[i] gets
    // ID i, and a name without an entry gets a new one at the end.
    void RebuildFrom(std::span<const std::string> names);

    int Count() const { return static_cast<int>(entries.size()); }
    // Throws std::out_of_range for an index outside the list.
    EnumEntry& operator[](int index) { return entries.at(static_cast<std::size_t>(index)); }
    const EnumEntry& operator[](int index) const {
        return entries.at(static_cast<std::size_t>(index));
    }

    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
};

}  // namespace Quillmere
