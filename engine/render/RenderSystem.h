#pragma once
// Gathers a RenderFrame from the scene once a frame, after LateUpdate, and hands it to the
// backend: the enabled cameras in depth order, the ambient colour and the enabled lights, then
// the draws of every registered renderer whose layer some camera renders and whose bounds some
// such camera can see, opaque draws first and blended ones back to front, then what the
// contributors (the UI) add. Renderers, cameras and lights register themselves while enabled,
// so the walk never searches the scene. After the first frames it allocates nothing: the
// frame's buffers are cleared, not freed.

#include <memory>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/math/Color.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/internal/RenderGather.h"

namespace engine {

class Camera;
class FrameContributor;
class Light;
class Renderer;

class RenderSystem final : public RuntimeSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    // The current runtime's render system, added on first use.
    static RenderSystem& Get();

    void SetBackend(std::unique_ptr<RenderBackend> backend);  // null: the null backend
    RenderBackend& backend() { return *backend_; }
    void AddContributor(FrameContributor* contributor);
    void RemoveContributor(FrameContributor* contributor);
    const RenderFrame& lastFrame() const { return frame_; }

    void OnRender() override;

    // The scene's lighting (RenderSettings forwards here).
    const Color& ambientLight() const { return ambient_; }
    void SetAmbientLight(const Color& c) { ambient_ = groundAmbient_ = c; }
    const Color& ambientGroundColor() const { return groundAmbient_; }
    void SetAmbientGroundColor(const Color& c) { groundAmbient_ = c; }
    const Color& rimColor() const { return rimColor_; }
    float rimPower() const { return rimPower_; }
    void SetRimLight(const Color& color, float power);

    // Enabled cameras in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    int rendererCount() const { return static_cast<int>(renderers_.size()); }

    // Called by the components themselves when enabled and disabled.
    void Register(Renderer& renderer);
    void Unregister(Renderer& renderer);
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(Light& light);
    void Unregister(Light& light);

private:
    void GatherCameras();
    void SortDraws();

    std::unique_ptr<RenderBackend> backend_;
    RenderFrame frame_;
    RenderGather gather_;
    Color ambient_;
    Color groundAmbient_;
    Color rimColor_ = Color::black;
    float rimPower_ = 3.0f;
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Camera*> drawOrder_;
    std::vector<Light*> lights_;
    std::vector<FrameContributor*> contributors_;
    std::vector<std::uint32_t> sortScratch_;
};

}  // namespace engine
