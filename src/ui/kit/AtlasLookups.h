#pragma once
// A table from names the game uses to sprite names of the atlas that styled labels draw inline
// pictures from, so that content can say "<sprite=" + Get("gold") + ">" and the art can be
// renamed in one place.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "src/ui/kit/Lookup.h"

namespace Quillmere::UI_Kit::Sprites::Lookups {

class AtlasLookups {
public:
    struct AtlasLookup : Lookup<std::string, std::string> {
        using Lookup::Lookup;
    };

    std::shared_ptr<engine::SpriteAtlas> atlas;
    std::vector<AtlasLookup> lookups;
    // The editor's preview: the atlas's sprite that previewValue names.
    std::string previewValue;
    std::shared_ptr<engine::Sprite> preview;

    // The sprite name of the first entry with this key; empty when there is none.
    const std::string& Get(std::string_view value) const;

    // Editor tools.
    void UpdatePreview();
    // An entry, with an empty key, for every sprite of the atlas that no entry gives yet.
    void AddAllFromAtlas();
    // The keys, in list order.
    std::vector<std::string> GetPreviewValue() const;
};

}  // namespace Quillmere::UI_Kit::Sprites::Lookups
