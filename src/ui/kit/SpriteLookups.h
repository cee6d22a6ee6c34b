#pragma once
// A table from whole numbers to sprites by thresholds: a value gets the sprite of the greatest key
// not above it, and a value below every key the default sprite. A rank badge, say: keys 0, 5 and
// 10 give bronze from 0, silver from 5 and gold from 10. The list may be edited in any order.

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "src/ui/kit/Lookup.h"

namespace Quillmere::UI_Kit::Sprites::Lookups {

class SpriteLookups {
public:
    struct SpriteLookup : Lookup<int, std::shared_ptr<engine::Sprite>> {
        using Lookup::Lookup;
    };

    std::shared_ptr<engine::Sprite> defaultTexture;
    std::vector<SpriteLookup> lookups;
    // The editor's preview: the sprite previewValue gets.
    int previewValue = 0;
    std::shared_ptr<engine::Sprite> preview;

    // Of entries with equal keys the one listed last counts.
    const std::shared_ptr<engine::Sprite>& Get(int value) const;
    void UpdatePreview() { preview = Get(previewValue); }
};

}  // namespace Quillmere::UI_Kit::Sprites::Lookups
