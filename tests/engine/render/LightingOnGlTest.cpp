#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "tests/support/GlTestSupport.h"

using namespace engine;

namespace {

class LightingOnGl : public glt::GlTest {
protected:
    // A camera above the origin looking straight down, +x to the right of the screen.
    CameraView TopDown() const {
        CameraView c = glt::MakeCamera(screen(), {0, 10, 0});
        c.view = Matrix4x4::Scale({1, 1, -1}) *
                 Matrix4x4::LookAt({0, 10, 0}, Vector3::zero, {0, 0, 1}).inverse();
        c.projection = Matrix4x4::Ortho(-6, 6, -6 * H() / static_cast<float>(W()),
                                        6 * H() / static_cast<float>(W()), 0.1f, 30);
        return c;
    }
    static MeshDraw Lit(const Mesh& mesh, Matrix4x4 model, Color color) {
        MeshDraw d;
        d.mesh = &mesh;
        d.model = model;
        d.surface.color = color;
        d.surface.vertexColors = false;
        return d;
    }
};

// A sun straight overhead over a white floor with a box on it: the floor is dark where the box
// stands between it and the sun, lit beside it, and the shadow's share of the sun follows the
// light's strength. Without shadows both spots are equally lit.
TEST_F(LightingOnGl, AShadowingLightDarkensTheFloorBehindACasterByItsStrength) {
    const auto cube = glt::MakeCube();
    for (const float strength : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(strength);
        RenderFrame f = MakeFrame();
        f.cameras.push_back(TopDown());
        f.ambient = f.groundAmbient = {0.2f, 0.2f, 0.2f, 1};
        // Slanted a little, so that the box's shadow falls beside it, towards +x.
        f.lights.push_back({Vector3(0.5f, -1, 0).normalized(), Color::white, 0.8f, strength});
        MeshDraw floor = Lit(
            *cube, Matrix4x4::TRS({0, -0.5f, 0}, Quaternion::identity, {12, 1, 12}), Color::white);
        floor.surface.castShadows = false;
        f.meshes.push_back(floor);
        f.meshes.push_back(
            Lit(*cube, Matrix4x4::TRS({0, 1, 0}, Quaternion::identity, {1, 2, 1}), Color::red));
        Draw(f);
        const CameraView& c = f.cameras[0];
        const Color32 shade = At(glt::ToScreen(c, {1.0f, 0, 0}));  // where the box hides the sun
        const Color32 open = At(glt::ToScreen(c, {-3, 0, -3}));
        const float sun = 0.8f * (1 / Vector3(0.5f, -1, 0).magnitude());
        const int lit = static_cast<int>(255 * (0.2f + sun) + 0.5f);
        EXPECT_NEAR(open.g, lit, 3);
        EXPECT_NEAR(shade.g, static_cast<int>(255 * (0.2f + sun * (1 - strength)) + 0.5f), 4);
    }
}

// The ambient comes from a hemisphere: a face turned up gets the sky's colour, one turned down
// the ground's. The rim adds its colour where a face turns from the camera, nothing where it
// faces it.
TEST_F(LightingOnGl, HemisphereAmbientAndRimFollowTheNormal) {
    const auto quad = glt::MakeQuad();  // faces -z, towards the default camera
    RenderFrame f = MakeFrame();
    f.cameras.push_back(glt::MakeCamera(screen()));
    f.ambient = {0.6f, 0, 0, 1};
    f.groundAmbient = {0, 0, 0.6f, 1};
    f.rimColor = {0, 0.5f, 0, 1};
    // Tilted up and down about x: normals towards the sky and the ground, both seen at an angle.
    f.meshes.push_back(Lit(*quad,
                           Matrix4x4::TRS({-1.2f, 0, 0}, Quaternion::Euler({60, 0, 0}), {2, 2, 1}),
                           Color::white));
    f.meshes.push_back(Lit(*quad,
                           Matrix4x4::TRS({1.2f, 0, 0}, Quaternion::Euler({-60, 0, 0}), {2, 2, 1}),
                           Color::white));
    f.meshes.back().surface.cullBack = false;
    f.meshes.front().surface.cullBack = false;
    Draw(f);
    const Color32 up = At(glt::ToScreen(f.cameras[0], {-1.2f, 0, 0}));
    const Color32 down = At(glt::ToScreen(f.cameras[0], {1.2f, 0, 0}));
    EXPECT_GT(up.r, up.b + 60) << up;
    EXPECT_GT(down.b, down.r + 60) << down;
    EXPECT_GT(up.g, 10) << "the rim lights a face seen at a slant";

    f.meshes.resize(1);
    f.meshes[0].model = Matrix4x4::Scale({2, 2, 1});  // facing the camera
    Draw(f);
    EXPECT_LT(At(glt::ToScreen(f.cameras[0], {0, 0, 0})).g, 4) << "no rim face-on";
}

// Many draws of one mesh and surface are one instanced draw, each instance keeping its place and
// colour; a different surface starts another draw.
TEST_F(LightingOnGl, RepeatedMeshesDrawAsOneInstancedCallWithTheirOwnColours) {
    const auto quad = glt::MakeQuad();
    RenderFrame f = MakeFrame();
    f.cameras.push_back(glt::MakeCamera(screen(), {0, 0, -10}, Color::black));
    const Color colours[] = {Color::red, Color::green, Color::blue, Color::white};
    for (int i = 0; i < 4; ++i)
        f.meshes.push_back(glt::Unlit(
            *quad, Matrix4x4::Translate({-3.0f + 2.0f * static_cast<float>(i), 0, 0}), colours[i]));
    Draw(f);
    EXPECT_EQ(backend().drawCalls(), 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(
            glt::Near(At(glt::ToScreen(f.cameras[0], {-3.0f + 2.0f * static_cast<float>(i), 0, 0})),
                      Color32(colours[i])))
            << i;

    f.meshes[3].surface.vertexColors = false;
    Draw(f);
    EXPECT_EQ(backend().drawCalls(), 2);
}

}  // namespace
