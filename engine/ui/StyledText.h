#pragma once
// A label that draws pictures inside its text: with rich text on, <sprite=name> shows that sprite
// of the label's sprite atlas where the tag stands, as tall as the line around it ("<sprite=coin>
// 120"). A name the atlas does not hold is shown as written. In every other way it is a Text.

#include <memory>

#include "engine/ui/Text.h"

namespace engine {

class SpriteAtlas;

class StyledText : public Text {
public:
    const std::shared_ptr<SpriteAtlas>& spriteAtlas() const { return spriteAtlas_; }
    void SetSpriteAtlas(std::shared_ptr<SpriteAtlas> atlas);

protected:
    const SpriteAtlas* inlineSprites() const override { return spriteAtlas_.get(); }

private:
    std::shared_ptr<SpriteAtlas> spriteAtlas_;
};

}  // namespace engine
