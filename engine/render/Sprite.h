#pragma once
// A rectangle of a texture shown as a picture: by SpriteRenderer in the world and by the UI's
// images. The rect and the border are in texture pixels (origin bottom-left); the pivot, given
// to Create as a fraction of the rect, is where the sprite's origin lies. In the world a sprite
// is rect.size / pixelsPerUnit units large.

#include <memory>
#include <string>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Mesh;
class Texture2D;

class Sprite {
public:
    // Null (and logged) without a texture, with a rect that leaves the texture or is empty, or
    // with pixelsPerUnit not above 0.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          const Vector2& pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f,
                                          const Vector4& border = Vector4::zero);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const Rect& textureRect() const { return rect_; }
    // In pixels from the rect's bottom-left corner.
    Vector2 pivot() const {
        return {normalizedPivot_.x * rect_.width, normalizedPivot_.y * rect_.height};
    }
    const Vector2& normalizedPivot() const { return normalizedPivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Left, bottom, right, top insets in pixels that a sliced image keeps unstretched.
    const Vector4& border() const { return border_; }
    // The rect in uv coordinates of the texture.
    Rect uvRect() const;
    // In the sprite's own space, in world units.
    Bounds bounds() const;
    // A quad in the xy plane facing -z, around the pivot, with the rect's uvs.
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

private:
    Sprite() = default;

    std::string name_;
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 normalizedPivot_;
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
