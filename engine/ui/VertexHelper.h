#pragma once
// Collects a graphic's geometry while it is rebuilt: vertices in the rectangle's local space and
// triangles as index triples. Writes into the graphic's own buffers, which keep their capacity,
// so rebuilding allocates nothing once a graphic has been built.

#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class VertexHelper {
public:
    VertexHelper(std::vector<UIVertex>& vertices, std::vector<std::uint32_t>& indices);

    void Clear();
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }

    void AddVert(const Vector3& position, Color32 color, const Vector2& uv);
    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void AddTriangle(int a, int b, int c);
    // Four vertices going round the quad (either way), as two triangles.
    void AddUIVertexQuad(const UIVertex* quad);
    // A quad of the rectangle from `min` to `max` with its uv rectangle.
    void AddRect(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax,
                 Color32 color);

private:
    std::vector<UIVertex>& vertices_;
    std::vector<std::uint32_t>& indices_;
};

}  // namespace engine
