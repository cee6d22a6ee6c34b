#pragma once
// The backend of headless runs and tests: it draws nothing and counts the draw calls the GL
// backend would issue for the frame: for each camera one per mesh draw and billboard batch on a
// layer it renders and one per world-space UI batch, then one per overlay UI batch.

#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
public:
    void Draw(const RenderFrame& frame) override;
    int drawCalls() const override { return drawCalls_; }
    bool drawsPixels() const override { return false; }
    int framesDrawn() const { return framesDrawn_; }

private:
    int drawCalls_ = 0;
    int framesDrawn_ = 0;
};

}  // namespace engine
