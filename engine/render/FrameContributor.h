#pragma once
// Modules that draw something of their own (the UI's canvases) add it to the frame the render
// system gathers. A contributor registers with RenderSystem::AddContributor and removes itself
// before it dies.

namespace engine {

struct RenderFrame;

class FrameContributor {
public:
    virtual ~FrameContributor() = default;
    // Called once per rendered frame after the scene's cameras, lights, meshes and billboards
    // are in the frame; appends, never clears.
    virtual void Contribute(RenderFrame& frame) = 0;
};

}  // namespace engine
