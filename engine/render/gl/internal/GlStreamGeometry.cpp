/*
 * Holds a vertex array whose two buffers are refilled from the start on each upload. Init must run
 * first, with a current context; Write then grows a buffer only when the data exceeds its
 * capacity.
 */
#include "engine/render/gl/internal/GlStreamGeometry.h"

namespace engine {

GlStreamGeometry::~GlStreamGeometry() {
    Release();
}

void GlStreamGeometry::Init(const std::function<void()>& describe) {
    const GlFunctions& gl = GlFunctions::Get();
    gl.GenVertexArrays(1, &vao_);
    gl.GenBuffers(1, &vertexBuffer_);
    gl.GenBuffers(1, &indexBuffer_);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    describe();
    // Bound after the vertex array so that the array remembers it for indexed draws.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl.BindVertexArray(0);
}

// Writes to whatever buffer is bound to `target`, so the caller binds it first and passes that
// buffer's own capacity.
void GlStreamGeometry::Write(GLenum target, const void* data, std::size_t bytes,
                             std::size_t& capacity) {
    const GlFunctions& gl = GlFunctions::Get();
    if (bytes > capacity) {
        // Half as much again is reserved: 1000 bytes allocate 1500, so a following 1400 reuses the
        // storage.
        capacity = bytes + bytes / 2;
        gl.BufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) gl.BufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

void GlStreamGeometry::UploadVertices(const void* data, std::size_t bytes) {
    GlFunctions::Get().BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    Write(GL_ARRAY_BUFFER, data, bytes, vertexCapacity_);
}

void GlStreamGeometry::UploadIndices(const void* data, std::size_t bytes) {
    // The element binding belongs to the vertex array.
    GlFunctions::Get().BindVertexArray(vao_);
    Write(GL_ELEMENT_ARRAY_BUFFER, data, bytes, indexCapacity_);
}

void GlStreamGeometry::Bind() const {
    GlFunctions::Get().BindVertexArray(vao_);
}

void GlStreamGeometry::Release() {
    if (vao_ != 0 && GlFunctions::loaded()) {
        const GlFunctions& gl = GlFunctions::Get();
        gl.DeleteVertexArrays(1, &vao_);
        gl.DeleteBuffers(1, &vertexBuffer_);
        gl.DeleteBuffers(1, &indexBuffer_);
    }
    // Capacities must fall with the ids, or after another Init the first Write would skip
    // allocating storage.
    vao_ = vertexBuffer_ = indexBuffer_ = 0;
    vertexCapacity_ = indexCapacity_ = 0;
}

}  // namespace engine
