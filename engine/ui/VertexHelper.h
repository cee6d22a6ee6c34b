#pragma once
// Collects a graphic's geometry while it is rebuilt: vertices in the rectangle's local space and
// triangles as index triples. Writes into the graphic's own buffers, which keep their capacity,
// so rebuilding allocates nothing once a graphic has been built. The triangles sample the
// graphic's mainTexture until SwitchTexture names another texture for the ones that follow (a
// label's inline pictures).

#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Texture2D;

// The triangles from firstIndex on (up to the next part) sample `texture`.
struct UITexturePart {
    std::uint32_t firstIndex = 0;
    const Texture2D* texture = nullptr;
    bool distanceField = false;
};

class VertexHelper {
public:
    // Without `parts` the whole geometry samples the graphic's mainTexture.
    VertexHelper(std::vector<UIVertex>& vertices, std::vector<std::uint32_t>& indices,
                 std::vector<UITexturePart>* parts = nullptr);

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
    // The triangles added from now on sample `texture`. Ignored by a helper without parts.
    void SwitchTexture(const Texture2D* texture, bool distanceField);

private:
    std::vector<UIVertex>& vertices_;
    std::vector<std::uint32_t>& indices_;
    std::vector<UITexturePart>* parts_;
};

}  // namespace engine
