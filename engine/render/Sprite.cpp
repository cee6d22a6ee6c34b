/*
 * Checks the arguments for a sprite and builds its quad once, at creation. Create() stores the
 * fields first, because bounds() and uvRect() compute the quad's corners and uvs from them. The
 * finished mesh is then kept and handed out as it is.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Debug.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                       const Vector2& pivot, float pixelsPerUnit,
                                       const Vector4& border) {
    if (!texture) {
        Debug::LogError("Sprite::Create needs a texture");
        return nullptr;
    }
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    // Written as a negated "greater than" so that a NaN size is refused as well. A rect that ends
    // exactly at the texture's edge is accepted.
    if (!(rect.width > 0.0f && rect.height > 0.0f) || rect.x < 0.0f || rect.y < 0.0f ||
        rect.xMax() > w || rect.yMax() > h) {
        Debug::LogError("Sprite::Create: the rect must be a non-empty part of the " +
                        std::to_string(texture->width()) + "x" + std::to_string(texture->height()) +
                        " texture '" + texture->name() + "'");
        return nullptr;
    }
    if (!(pixelsPerUnit > 0.0f)) {
        Debug::LogError("Sprite::Create: pixelsPerUnit must be above 0");
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<Sprite> sprite(new Sprite());
    // Must come before the next line, which moves `texture` away and leaves it null.
    sprite->name_ = texture->name();
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->normalizedPivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    sprite->border_ = border;

    const Bounds b = sprite->bounds();
    const Vector3 lo = b.min(), hi = b.max();
    const Rect uv = sprite->uvRect();
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(sprite->name_ + " Sprite");
    mesh->SetVertices({{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}});
    mesh->SetNormals({Vector3::back, Vector3::back, Vector3::back, Vector3::back});
    mesh->SetUVs({{uv.xMin(), uv.yMin()},
                  {uv.xMax(), uv.yMin()},
                  {uv.xMax(), uv.yMax()},
                  {uv.xMin(), uv.yMax()}});
    // Counter-clockwise seen from -z, where x runs right and y up.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    sprite->mesh_ = std::move(mesh);
    return sprite;
}

// A rect at x 32, 64 wide, in a texture 256 wide gives u 0.125 and a u width of 0.25.
Rect Sprite::uvRect() const {
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

// Puts the pivot at the origin. A rect 200 wide with pivot 0.5 at 100 pixels per unit has its
// pivot at pixel 100, so x runs from -1 to 1. A pivot outside 0 to 1 is allowed and puts the
// origin outside the quad.
Bounds Sprite::bounds() const {
    const Vector2 p = pivot();
    const Vector3 lo(-p.x / pixelsPerUnit_, -p.y / pixelsPerUnit_, 0.0f);
    const Vector3 hi((rect_.width - p.x) / pixelsPerUnit_, (rect_.height - p.y) / pixelsPerUnit_,
                     0.0f);
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

}  // namespace engine
