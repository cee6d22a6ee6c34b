#pragma once
// Geometry rebuilt every frame (billboards, UI): one vertex array over a vertex and an index
// buffer that grow to the largest frame seen and are rewritten in place after that.

#include <cstddef>
#include <functional>

#include "engine/render/gl/internal/GlFunctions.h"

namespace engine {

class GlStreamGeometry {
public:
    GlStreamGeometry() = default;
    ~GlStreamGeometry();
    GlStreamGeometry(const GlStreamGeometry&) = delete;
    GlStreamGeometry& operator=(const GlStreamGeometry&) = delete;

    // `describe` sets the vertex attributes while the vertex buffer is bound.
    void Init(const std::function<void()>& describe);
    void UploadVertices(const void* data, std::size_t bytes);
    void UploadIndices(const void* data, std::size_t bytes);
    void Bind() const;
    void Release();

private:
    static void Write(GLenum target, const void* data, std::size_t bytes, std::size_t& capacity);

    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::size_t vertexCapacity_ = 0;
    std::size_t indexCapacity_ = 0;
};

}  // namespace engine
