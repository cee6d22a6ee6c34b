#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/GlTestSupport.h"

using namespace engine;
using glt::GlTest;

namespace {

class RenderSystemOnGl : public GlTest {};

// The way the app runs: platform first, then the scene's frame drawn by the GL backend.
TEST_F(RenderSystemOnGl, SceneGatheredByTheRenderSystemReachesTheScreen) {
    Runtime rt;
    rt.AddSystem<Platform>();
    auto gl = GlesRenderBackend::Create();
    ASSERT_NE(gl, nullptr);
    RenderSystem::Get().SetBackend(std::move(gl));

    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -5});
    cameraObject.transform().LookAt(Vector3::zero);
    cameraObject.AddComponent<Camera>().SetBackgroundColor(Color::blue);
    CreatePrimitive(PrimitiveType::Cube);

    rt.Step();
    std::vector<Color32> pixels;
    ASSERT_TRUE(Screenshot::ReadPixels(W(), H(), pixels));
    window().SwapBuffers();
    const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * W() + x)]; };
    EXPECT_EQ(RenderSystem::Get().backend().drawCalls(), 1);
    EXPECT_TRUE(glt::Near(at(5, 5), {0, 0, 255, 255}));
    const Color32 centre = at(W() / 2, H() / 2);
    EXPECT_FALSE(glt::Near(centre, {0, 0, 255, 255})) << centre;
}

}  // namespace
