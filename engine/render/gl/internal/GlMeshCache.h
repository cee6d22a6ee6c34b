#pragma once
// GPU copies of meshes, keyed by the mesh's id() (never reused), uploaded again when its
// version() has moved on. Attributes a mesh lacks are filled in (zero normals, zero uvs, white
// colours) so one vertex layout serves every mesh. Like the texture cache, it cannot see a mesh
// die: entries unused for `evictAfterFrames` frames are dropped. Attributes from
// kFirstInstanceAttribute on advance per instance; whoever draws points them at its instance data.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/internal/GlFunctions.h"

namespace engine {

class Mesh;

class GlMeshCache {
public:
    static constexpr GLuint kFirstInstanceAttribute = 4;
    static constexpr GLuint kInstanceAttributes = 6;  // model matrix columns, tint, emission

    struct GpuMesh {
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Null for a mesh with nothing to draw.
    const GpuMesh* Get(const Mesh& mesh, std::uint64_t frame);
    void Evict(std::uint64_t frame, std::uint64_t evictAfterFrames);
    void Clear();

    int size() const { return static_cast<int>(entries_.size()); }
    int uploads() const { return uploads_; }

private:
    void Create(GpuMesh& gpu);
    void Upload(const Mesh& mesh, GpuMesh& gpu);
    static void Release(const GpuMesh& gpu);

    std::unordered_map<std::uint64_t, GpuMesh> entries_;
    std::vector<float> scratch_;
    int uploads_ = 0;
};

}  // namespace engine
