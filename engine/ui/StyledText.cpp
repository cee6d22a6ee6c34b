/*
 * Holds the sprite atlas behind a label's inline pictures; a different atlas marks the geometry
 * dirty.
 */
#include "engine/ui/StyledText.h"

#include <utility>

#include "engine/render/SpriteAtlas.h"

namespace engine {

void StyledText::SetSpriteAtlas(std::shared_ptr<SpriteAtlas> atlas) {
    if (spriteAtlas_ == atlas) return;
    spriteAtlas_ = std::move(atlas);
    SetVerticesDirty();
}

}  // namespace engine
