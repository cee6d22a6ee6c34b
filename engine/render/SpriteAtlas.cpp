/*
 * Adds named sprites cut from one texture and finds them again by scanning the list in the order
 * of adding; Add checks the name through Find before it creates anything, so a refused call leaves
 * the atlas unchanged.
 */
#include "engine/render/SpriteAtlas.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

SpriteAtlas::SpriteAtlas(std::shared_ptr<Texture2D> texture, std::string name)
    : name_(std::move(name)), texture_(std::move(texture)) {}

std::shared_ptr<Sprite> SpriteAtlas::Add(std::string name, const Rect& rect, const Vector2& pivot,
                                         float pixelsPerUnit, const Vector4& border) {
    if (name.empty()) {
        Debug::LogError("SpriteAtlas '" + name_ + "': a sprite needs a name");
        return nullptr;
    }
    if (Find(name)) {
        Debug::LogError("SpriteAtlas '" + name_ + "' already holds a sprite named '" + name + "'");
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite = Sprite::Create(texture_, rect, pivot, pixelsPerUnit, border);
    if (!sprite) return nullptr;
    sprite->SetName(std::move(name));
    sprites_.push_back(sprite);
    return sprite;
}

// Compares the sprite's current name, so calling SetName on a sprite after Add changes which name
// finds it.
Sprite* SpriteAtlas::Find(std::string_view name) const {
    for (const auto& sprite : sprites_) {
        if (sprite->name() == name) return sprite.get();
    }
    return nullptr;
}

// Shares ownership, so the result can outlive the atlas, unlike Find's raw pointer.
std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    for (const auto& sprite : sprites_) {
        if (sprite->name() == name) return sprite;
    }
    return nullptr;
}

}  // namespace engine
