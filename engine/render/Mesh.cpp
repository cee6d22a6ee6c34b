/*
 * Keeps a mesh's arrays consistent with one another while they are replaced one at a time.
 * Vertices come first: the attribute setters compare their length with the current vertex count
 * and the triangle setter checks indices against it, so non-empty data handed over before the
 * vertices is refused. A geometry setter that accepts its data ends in Touch(), which moves
 * version_ on and drops the detail levels; a refusal logs and changes nothing. Detail levels are
 * therefore attached last, once the geometry is final.
 */
#include "engine/render/Mesh.h"

#include <atomic>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Relaxed order is enough: meshes made on different threads need distinct numbers, and no other
// memory is published through the counter.
std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// An empty attribute passes, which is how a caller removes one.
template <typename T>
bool AttributeFits(const std::vector<T>& attribute, std::size_t vertexCount, const Mesh& mesh,
                   const char* what) {
    if (attribute.empty() || attribute.size() == vertexCount) return true;
    Debug::LogError("Mesh '" + mesh.name() + "': " + std::to_string(attribute.size()) + " " + what +
                    " for " + std::to_string(vertexCount) +
                    " vertices; the attribute is left as it was");
    return false;
}

}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

Mesh::Mesh(const Mesh& other)
    : name_(other.name_),
      vertices_(other.vertices_),
      normals_(other.normals_),
      uv_(other.uv_),
      colors_(other.colors_),
      triangles_(other.triangles_),
      bounds_(other.bounds_),
      id_(NextMeshId()) {}

// The target keeps its own id_, so the raised version_ is what shows a cache keyed by id that the
// contents changed.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    name_ = other.name_;
    vertices_ = other.vertices_;
    normals_ = other.normals_;
    uv_ = other.uv_;
    colors_ = other.colors_;
    triangles_ = other.triangles_;
    bounds_ = other.bounds_;
    Touch();
    return *this;
}

void Mesh::SetDetailLevels(std::vector<DetailLevel> levels) {
    float above = Mathf::Infinity;
    for (const DetailLevel& level : levels) {
        // The size test is a negated range so that NaN fails too. Sizes must fall strictly: 90,
        // 40, 40 is refused at the third level.
        if (!level.mesh || level.mesh.get() == this || level.mesh->triangles().empty() ||
            !(level.belowPixels > 0.0f && level.belowPixels < above)) {
            Debug::LogError("Mesh '" + name_ +
                            "': detail levels need meshes with triangles at falling sizes; the "
                            "levels are left as they were");
            return;
        }
        above = level.belowPixels;
    }
    // No Touch() here: the geometry is unchanged, and the call would clear the levels just stored.
    detail_ = std::move(levels);
}

// Sizes fall along the list, so the walk stops at the first level that `pixels` is not below. With
// levels at 90, 50 and 22, a size of 30 passes two and returns the level for 50; exactly 90, or
// NaN, returns this mesh.
const Mesh& Mesh::AtScreenSize(float pixels) const {
    const Mesh* form = this;
    for (const DetailLevel& level : detail_) {
        if (!(pixels < level.belowPixels)) break;
        form = level.mesh.get();
    }
    return *form;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    const std::size_t n = vertices_.size();
    // Attributes of matching length stay, so moving vertices without changing their number keeps
    // the old normals until they are set or recalculated.
    if (normals_.size() != n) normals_.clear();
    if (uv_.size() != n) uv_.clear();
    if (colors_.size() != n) colors_.clear();
    // Indices into vertices that are gone would read past the buffers when drawn.
    for (std::uint32_t index : triangles_) {
        if (index >= n) {
            triangles_.clear();
            break;
        }
    }
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!AttributeFits(normals, vertices_.size(), *this, "normals")) return;
    normals_ = std::move(normals);
    Touch();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
    if (!AttributeFits(uv, vertices_.size(), *this, "uvs")) return;
    uv_ = std::move(uv);
    Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
    if (!AttributeFits(colors, vertices_.size(), *this, "colours")) return;
    colors_ = std::move(colors);
    Touch();
}

void Mesh::GetColors(std::vector<Color32>& out) const {
    out.assign(colors_.begin(), colors_.end());
}

void Mesh::SetColors(std::span<const Color32> colors) {
    if (!colors.empty() && colors.size() != vertices_.size()) {
        Debug::LogError("Mesh '" + name_ + "': " + std::to_string(colors.size()) + " colours for " +
                        std::to_string(vertices_.size()) +
                        " vertices; the attribute is left as it was");
        return;
    }
    colors_.assign(colors.begin(), colors.end());
    Touch();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    if (triangles.size() % 3 != 0) {
        Debug::LogError("Mesh '" + name_ + "': " + std::to_string(triangles.size()) +
                        " indices is not a whole number of triangles; the old ones stay");
        return;
    }
    // The whole list is checked before the move, so a bad index near the end cannot leave half the
    // new triangles in place.
    for (std::uint32_t index : triangles) {
        if (index >= vertices_.size()) {
            Debug::LogError("Mesh '" + name_ + "': triangle index " + std::to_string(index) +
                            " is past the " + std::to_string(vertices_.size()) +
                            " vertices; the old triangles stay");
            return;
        }
    }
    triangles_ = std::move(triangles);
    Touch();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = Bounds();
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size(), Vector3::zero);
    // Written as t + 2 < size because size - 2 would wrap round for an empty list.
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const std::uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // Front faces wind counter-clockwise as seen, which in this left-handed space puts the
        // outward normal along (c - a) x (b - a). Its length is twice the area, so bigger faces
        // weigh more in the shared vertices.
        const Vector3 face =
            Vector3::Cross(vertices_[c] - vertices_[a], vertices_[b] - vertices_[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals)
        n = n.normalized();
    normals_ = std::move(normals);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from the first vertex, not from zero, keeps the origin out of a box that lies away
    // from it.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

}  // namespace engine
