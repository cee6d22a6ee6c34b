#pragma once
// Triangle geometry in local space: positions with optional normals, uvs and vertex colours of
// the same length, and indices in threes (counter-clockwise seen from the front). The GPU backend
// uploads it when `version()` moves on.
//
// A mesh may carry coarser forms of itself, its detail levels: the render system draws one of
// them instead while the mesh covers only a few pixels, where the full mesh's triangles would cost
// a software rasteriser its frame without changing a pixel.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh {
public:
    Mesh();
    // A copy is a new mesh: it gets its own id (and version 1), so that a backend's upload cache
    // never takes it for the original.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Setting the vertices drops attributes whose length no longer matches; triangles that index
    // past the vertices are refused (logged) and the old ones stay.
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> colors);
    // The colours in their 32-bit form, into a caller's buffer (cleared when the mesh has none),
    // and back: the write reuses the mesh's own storage, so recolouring a mesh every frame
    // allocates nothing. A length other than the vertex count is refused as above.
    void GetColors(std::vector<Color32>& out) const;
    void SetColors(std::span<const Color32> colors);
    void SetTriangles(std::vector<std::uint32_t> triangles);
    void Clear();

    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // A coarser form and the screen size below which it is drawn: the diameter, in pixels, of the
    // sphere round the draw's world bounds as the main camera sees it.
    struct DetailLevel {
        std::shared_ptr<const Mesh> mesh;
        float belowPixels = 0;
    };
    // Finest first, with falling sizes; a level out of that order, or without triangles, is
    // refused (logged) and the levels stay as they were. Editing the mesh or copying it drops them:
    // they would no longer be forms of it.
    void SetDetailLevels(std::vector<DetailLevel> levels);
    const std::vector<DetailLevel>& detailLevels() const { return detail_; }
    // The form to draw at `pixels` across: the coarsest level it is below, else this mesh.
    const Mesh& AtScreenSize(float pixels) const;

    std::uint64_t version() const { return version_; }
    std::uint64_t id() const { return id_; }

private:
    void Touch() {
        ++version_;
        detail_.clear();
    }

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> triangles_;
    Bounds bounds_;
    std::vector<DetailLevel> detail_;
    std::uint64_t version_ = 1;
    std::uint64_t id_;
};

}  // namespace engine
