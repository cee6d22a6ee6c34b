#pragma once
// A soft dark disc on the ground under its object, the cheap shadow of a character. It lies on
// the horizontal plane y = groundHeight below the object's position (a little above it, so it
// does not fight with the ground for depth) and fades as the object leaves the ground: fully
// `opacity` on it, gone at `fadeHeight` above it or `sinkDepth` below it (a body that sinks away
// takes its shadow with it). It starts with a shared blended material whose
// texture is a soft spot; the material's colour (black) and alpha tint it.

#include "engine/math/Matrix4x4.h"
#include "engine/render/Renderer.h"

namespace engine {

class GameObject;

class BlobShadow : public Renderer {
public:
    BlobShadow();

    // The shadow of a character or a pick-up in one call: added to `go` with its size and
    // darkness, the rest as by default.
    static BlobShadow& AddTo(GameObject& go, float radius, float opacity = 0.5f);

    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    float opacity() const { return opacity_; }
    void SetOpacity(float opacity) { opacity_ = opacity; }
    float groundHeight() const { return groundHeight_; }
    void SetGroundHeight(float y) { groundHeight_ = y; }
    float fadeHeight() const { return fadeHeight_; }
    void SetFadeHeight(float height) { fadeHeight_ = height; }
    float sinkDepth() const { return sinkDepth_; }
    void SetSinkDepth(float depth) { sinkDepth_ = depth; }

    // How far above the ground plane the disc is drawn.
    static constexpr float kLift = 0.02f;

    // The disc's opacity at the object's current height.
    float currentOpacity() const;
    Bounds bounds() const override;

protected:
    void Gather(RenderGather& gather) override;

private:
    Matrix4x4 Model() const;

    float radius_ = 0.5f;
    float opacity_ = 0.5f;
    float groundHeight_ = 0.0f;
    float fadeHeight_ = 3.0f;
    float sinkDepth_ = 1.0f;
};

}  // namespace engine
