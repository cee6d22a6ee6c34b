#include "src/util/AutoEnum.h"

#include <algorithm>

namespace Quillmere {

void AutoEnum::RebuildFrom(std::span<const std::string> names) {
    std::erase_if(entries, [&names](const EnumEntry& entry) {
        return std::ranges::find(names, entry.name) == names.end();
    });
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int id = static_cast<int>(i);
        // The id goes to the entry of that name, wherever it stands in the list, so that ids
        // follow names when the list and the names are ordered differently.
        const auto found = std::ranges::find(entries, names[i], &EnumEntry::name);
        if (found != entries.end()) {
            found->ID = id;
        } else {
            entries.push_back(EnumEntry{true, names[i], id});
        }
    }
}

}  // namespace Quillmere
