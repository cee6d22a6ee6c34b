#pragma once
// Draws a RenderFrame with OpenGL ES 3.0 into the current context's default framebuffer.
//
// First, when a light casts shadows (the key light), its shadow map: depth from the light over the
// opaque draws that cast. Then per camera, in the frame's order: viewport and scissor to its pixel
// rect, clear as flagged, opaque meshes front to back (those of one mesh and surface as one
// instanced draw, placed at their nearest member), then transparent meshes and billboard batches
// together, back to front by view depth (sorting order breaks ties), then the world-space UI
// batches. After every camera, the overlay UI batches in order, in screen pixels with the origin
// bottom-left, each clipped to its rect when asked. Lit surfaces are lit per vertex: hemisphere
// ambient, the directional lights and the rim term; the key light's share is darkened per pixel by
// the shadow map where the surface receives shadows.
//
// With edge smoothing on (what the window asks for when its framebuffer does not multisample)
// the cameras draw into a single-sampled target of the screen's size instead, and a filter pass
// blends the pixels on edges in brightness along the edge as it copies the frame to the default
// framebuffer; the overlay UI is drawn after it, unfiltered.
//
// Meshes and textures are uploaded once and again only when their version() moves on. The frame
// holds them as plain pointers, so the backend cannot see one die; a GPU copy that was not drawn
// for kEvictAfterFrames frames is dropped (ids are never reused, so a stale copy is never drawn
// for another object).

#include <cstdint>
#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {

class GlesRenderBackend final : public RenderBackend {
public:
    static constexpr std::uint64_t kEvictAfterFrames = 300;

    // Needs a current GL ES 3 context (a Window makes one). Null, with the reason logged, when
    // the GL entry points or the built-in programs are not available.
    static std::unique_ptr<GlesRenderBackend> Create();
    ~GlesRenderBackend() override;
    GlesRenderBackend(const GlesRenderBackend&) = delete;
    GlesRenderBackend& operator=(const GlesRenderBackend&) = delete;

    void Draw(const RenderFrame& frame) override;
    int drawCalls() const override { return drawCalls_; }
    bool drawsPixels() const override { return true; }

    // Starts as the context's window asks (GlFunctions::edgeSmoothingWanted()).
    void SetEdgeSmoothing(bool on);
    bool edgeSmoothing() const;

    // What the GPU caches hold, and how often they uploaded since the backend started.
    int cachedMeshCount() const;
    int cachedTextureCount() const;
    int meshUploads() const;
    int textureUploads() const;

private:
    struct Impl;
    explicit GlesRenderBackend(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
    int drawCalls_ = 0;
};

}  // namespace engine
