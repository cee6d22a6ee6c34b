#pragma once
// Named sprites cut from one texture. Everything drawn from an atlas samples the same texture, so
// a label can draw its inline pictures in one batch, and content can name an icon instead of
// holding the sprite.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Sprite;
class Texture2D;

class SpriteAtlas {
public:
    explicit SpriteAtlas(std::shared_ptr<Texture2D> texture, std::string name = "SpriteAtlas");

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

    // Cuts a sprite named `name` from the atlas's texture (see Sprite::Create for the rect).
    // Null, with the reason logged, when the name is empty or taken or the rect is refused.
    std::shared_ptr<Sprite> Add(std::string name, const Rect& rect,
                                const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                const Vector4& border = Vector4::zero);

    // The sprite of that name, or null.
    Sprite* Find(std::string_view name) const;
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;

    // In the order they were added.
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    const std::shared_ptr<Sprite>& spriteAt(int index) const {
        return sprites_[static_cast<std::size_t>(index)];
    }

private:
    std::string name_;
    std::shared_ptr<Texture2D> texture_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
