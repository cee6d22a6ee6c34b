/*
 * Keeps one vertex array, vertex buffer and index buffer per mesh id, filled from the mesh's
 * separate streams packed into one interleaved layout. Get is the way in: it finds or creates the
 * entry, stamps it with the frame and uploads again when the version differs. Evict compares those
 * stamps with the current frame, and both it and Clear hand the GL objects back through Release.
 */
#include "engine/render/gl/internal/GlMeshCache.h"

#include <cstdint>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

// position 3, normal 3, uv 2, colour 4
constexpr int kFloatsPerVertex = 12;
constexpr GLsizei kStride = kFloatsPerVertex * sizeof(float);

// GL takes a byte offset into the bound buffer in the guise of a pointer: Offset(6) is 24, where
// the uv starts in a 48-byte vertex.
const void* Offset(int floats) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(floats * sizeof(float)));
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    Clear();
}

const GlMeshCache::GpuMesh* GlMeshCache::Get(const Mesh& mesh, std::uint64_t frame) {
    // Returns before the entry is touched, so a mesh that has become empty is no longer stamped
    // and its old buffers age out.
    if (mesh.vertexCount() == 0 || mesh.triangles().empty()) return nullptr;
    auto [it, added] = entries_.try_emplace(mesh.id());
    GpuMesh& gpu = it->second;
    gpu.lastUsed = frame;
    if (added) Create(gpu);
    // A new entry's version is 0, which the mesh's own may equal, so `added` forces the first
    // upload.
    if (added || gpu.version != mesh.version()) {
        Upload(mesh, gpu);
        gpu.version = mesh.version();
    }
    return &gpu;
}

void GlMeshCache::Create(GpuMesh& gpu) {
    const GlFunctions& gl = GlFunctions::Get();
    gl.GenVertexArrays(1, &gpu.vao);
    gl.GenBuffers(1, &gpu.vertexBuffer);
    gl.GenBuffers(1, &gpu.indexBuffer);
    gl.BindVertexArray(gpu.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    gl.EnableVertexAttribArray(0);
    // The pointer call records the buffer bound to GL_ARRAY_BUFFER, so Upload can refill that
    // buffer without describing the layout again.
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, Offset(0));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, Offset(3));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, Offset(6));
    gl.EnableVertexAttribArray(3);
    gl.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, kStride, Offset(8));
    // The per-instance attributes; the backend points them into its instance buffer per draw.
    for (GLuint a = kFirstInstanceAttribute; a < kFirstInstanceAttribute + kInstanceAttributes;
         ++a) {
        gl.EnableVertexAttribArray(a);
        gl.VertexAttribDivisor(a, 1);
    }
    // The vertex array stores this binding, so it must be made while the array is bound.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    gl.BindVertexArray(0);
}

void GlMeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& colors = mesh.colors();
    const std::size_t n = positions.size();
    // A stream counts only with exactly one value per vertex; one of another length is ignored
    // whole, which keeps the loop below from reading past its end.
    const bool hasNormals = normals.size() == n;
    const bool hasUv = uv.size() == n;
    const bool hasColors = colors.size() == n;
    scratch_.resize(n * kFloatsPerVertex);
    float* out = scratch_.data();
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 normal = hasNormals ? normals[i] : Vector3::zero;
        const Vector2 texcoord = hasUv ? uv[i] : Vector2::zero;
        const Color color = hasColors ? colors[i] : Color::white;
        const float v[kFloatsPerVertex] = {
            positions[i].x, positions[i].y, positions[i].z, normal.x, normal.y, normal.z,
            texcoord.x,     texcoord.y,     color.r,        color.g,  color.b,  color.a};
        for (float f : v)
            *out++ = f;
    }
    const auto& triangles = mesh.triangles();
    const GlFunctions& gl = GlFunctions::Get();
    // Binding the vertex array brings its index buffer along, but the GL_ARRAY_BUFFER binding is
    // not part of it and is set separately.
    gl.BindVertexArray(gpu.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
                  scratch_.data(), GL_STATIC_DRAW);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(triangles.size() * sizeof(std::uint32_t)),
                  triangles.data(), GL_STATIC_DRAW);
    gl.BindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(triangles.size());
    ++uploads_;
}

void GlMeshCache::Release(const GpuMesh& gpu) {
    const GlFunctions& gl = GlFunctions::Get();
    gl.DeleteVertexArrays(1, &gpu.vao);
    gl.DeleteBuffers(1, &gpu.vertexBuffer);
    gl.DeleteBuffers(1, &gpu.indexBuffer);
}

void GlMeshCache::Evict(std::uint64_t frame, std::uint64_t evictAfterFrames) {
    std::erase_if(entries_, [&](const auto& pair) {
        // With a limit of 60, an entry last used in frame 40 stays in frame 100 and goes in frame
        // 101. The subtraction is unsigned, so `frame` must not lie behind a stamp.
        if (frame - pair.second.lastUsed <= evictAfterFrames) return false;
        Release(pair.second);
        return true;
    });
}

void GlMeshCache::Clear() {
    // Once the table is unloaded its pointers cannot be called, so the entries are then only
    // forgotten.
    if (GlFunctions::loaded()) {
        for (auto& [id, gpu] : entries_)
            Release(gpu);
    }
    entries_.clear();
}

}  // namespace engine
