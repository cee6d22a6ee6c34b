/*
 * Appends vertices and index triples to a graphic's buffers and notes where along the indices the
 * texture changes. Each quad reads the vertex count first and numbers its corners from there, so
 * shapes can follow one another in the same buffers.
 */
#include "engine/ui/VertexHelper.h"

namespace engine {

VertexHelper::VertexHelper(std::vector<UIVertex>& vertices, std::vector<std::uint32_t>& indices,
                           std::vector<UITexturePart>* parts)
    : vertices_(vertices), indices_(indices), parts_(parts) {
    Clear();
}

void VertexHelper::Clear() {
    vertices_.clear();
    indices_.clear();
    if (parts_) parts_->clear();
}

void VertexHelper::SwitchTexture(const Texture2D* texture, bool distanceField) {
    if (!parts_) return;
    // Counted in indices, not triangles: after two quads it is 12.
    const auto first = static_cast<std::uint32_t>(indices_.size());
    // A switch with no triangles since the last one replaces it.
    if (!parts_->empty() && parts_->back().firstIndex == first) parts_->pop_back();
    parts_->push_back(UITexturePart{first, texture, distanceField});
}

void VertexHelper::AddVert(const Vector3& position, Color32 color, const Vector2& uv) {
    vertices_.push_back(UIVertex{position, color, uv});
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    indices_.push_back(static_cast<std::uint32_t>(a));
    indices_.push_back(static_cast<std::uint32_t>(b));
    indices_.push_back(static_cast<std::uint32_t>(c));
}

void VertexHelper::AddUIVertexQuad(const UIVertex* quad) {
    const int start = currentVertCount();
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(quad[i]);
    // The two triangles share the diagonal between corners 0 and 2: with start 4 they are 4, 5, 6
    // and 6, 7, 4.
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddRect(const Vector2& min, const Vector2& max, const Vector2& uvMin,
                           const Vector2& uvMax, Color32 color) {
    const int start = currentVertCount();
    // The corners go round from min by way of the upper left, as the triangles below expect.
    AddVert(Vector3(min.x, min.y, 0.0f), color, uvMin);
    AddVert(Vector3(min.x, max.y, 0.0f), color, Vector2(uvMin.x, uvMax.y));
    AddVert(Vector3(max.x, max.y, 0.0f), color, uvMax);
    AddVert(Vector3(max.x, min.y, 0.0f), color, Vector2(uvMax.x, uvMin.y));
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

}  // namespace engine
