#pragma once
// Where a gathered frame goes. The null backend keeps nothing on the GPU and is what every
// headless run and test uses; the GL backend draws into the window.

#include <cstdint>

namespace engine {

struct RenderFrame;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Draw(const RenderFrame& frame) = 0;
    // Draw calls the last frame took (the null backend counts what it would have issued).
    virtual int drawCalls() const = 0;
    virtual bool drawsPixels() const = 0;
};

}  // namespace engine
