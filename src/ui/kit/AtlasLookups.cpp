#include "src/ui/kit/AtlasLookups.h"

#include <algorithm>

namespace Quillmere::UI_Kit::Sprites::Lookups {

const std::string& AtlasLookups::Get(std::string_view value) const {
    static const std::string none;
    for (const AtlasLookup& entry : lookups) {
        if (entry.Key == value) return entry.Value;
    }
    return none;
}

void AtlasLookups::UpdatePreview() {
    preview = atlas ? atlas->GetSprite(Get(previewValue)) : nullptr;
}

void AtlasLookups::AddAllFromAtlas() {
    if (!atlas) return;
    for (int i = 0; i < atlas->spriteCount(); ++i) {
        const std::string& name = atlas->spriteAt(i)->name();
        const bool listed = std::any_of(lookups.begin(), lookups.end(),
                                        [&](const AtlasLookup& e) { return e.Value == name; });
        if (!listed) lookups.emplace_back(std::string(), name);
    }
}

std::vector<std::string> AtlasLookups::GetPreviewValue() const {
    std::vector<std::string> keys;
    keys.reserve(lookups.size());
    for (const AtlasLookup& entry : lookups)
        keys.push_back(entry.Key);
    return keys;
}

}  // namespace Quillmere::UI_Kit::Sprites::Lookups
