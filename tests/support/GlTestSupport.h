#pragma once
// A window shared by the suite (under Xvfb when DISPLAY is set, else SDL's offscreen driver), a
// backend per test, and a few ways to build frames by hand and read back what they drew.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/gl/GlesRenderBackend.h"

namespace glt {

using namespace engine;

class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenWindow({}); }
    static void OpenWindow(const WindowSettings& settings) {
        window_ = Window::Create("engine_gl_tests", settings);
        if (!window_ && std::getenv("DISPLAY")) {
            // The X server refused a GL context; the offscreen driver may still have one.
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            window_ = Window::Create("engine_gl_tests", settings);
        }
    }
    static void TearDownTestSuite() { window_.reset(); }

    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made on this machine";
        Application::ResetForTests();
        window_->MakeCurrent();
        backend_ = GlesRenderBackend::Create();
        ASSERT_NE(backend_, nullptr);
    }
    void TearDown() override { backend_.reset(); }

    Window& window() { return *window_; }
    int W() const { return window_->drawableWidth(); }
    int H() const { return window_->drawableHeight(); }
    Rect screen() const { return {0, 0, static_cast<float>(W()), static_cast<float>(H())}; }
    RenderFrame MakeFrame() const {
        RenderFrame f;
        f.screenWidth = W();
        f.screenHeight = H();
        return f;
    }
    GlesRenderBackend& backend() { return *backend_; }

    // Draws and reads back the whole screen (rows bottom to top).
    void Draw(const RenderFrame& frame) {
        backend_->Draw(frame);
        ASSERT_TRUE(Screenshot::ReadPixels(W(), H(), pixels_));
    }
    Color32 At(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(W()) +
                       static_cast<std::size_t>(x)];
    }
    Color32 At(Vector2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
    const std::vector<Color32>& pixels() const { return pixels_; }

    static inline std::unique_ptr<Window> window_;

private:
    std::unique_ptr<GlesRenderBackend> backend_;
    std::vector<Color32> pixels_;
};

// A perspective camera at `position` looking along +z (the engine's forward), over `rect`.
inline CameraView MakeCamera(Rect rect, Vector3 position = {0, 0, -5},
                             Color background = {0.1f, 0.1f, 0.1f, 1}) {
    CameraView c;
    c.view = Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::Translate(-position);
    c.projection = Matrix4x4::Perspective(60, rect.width / rect.height, 0.1f, 100);
    c.pixelRect = rect;
    c.background = background;
    return c;
}

// Where a world point lands on screen, in pixels from the bottom-left.
inline Vector2 ToScreen(const CameraView& c, Vector3 world) {
    const Vector3 ndc = (c.projection * c.view).MultiplyPoint(world);
    return {c.pixelRect.x + (ndc.x + 1) * 0.5f * c.pixelRect.width,
            c.pixelRect.y + (ndc.y + 1) * 0.5f * c.pixelRect.height};
}

// Faces counter-clockwise seen from outside, normals out.
inline std::shared_ptr<Mesh> MakeCube() {
    std::vector<Vector3> vertices, normals;
    std::vector<std::uint32_t> triangles;
    const Vector3 faces[][2] = {{{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
                                {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}},
                                {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, -1}}};
    for (const auto& face : faces) {
        const Vector3 n = face[0], up = face[1];
        const Vector3 right = Vector3::Cross(up, -n);
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const auto& st : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{1, 1}, Vector2{-1, 1}}) {
            vertices.push_back((n + right * st.x + up * st.y) * 0.5f);
            normals.push_back(n);
        }
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    return mesh;
}

// A unit quad in the xy plane facing -z (towards a camera in front of it).
inline std::shared_ptr<Mesh> MakeQuad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->RecalculateBounds();
    return mesh;
}

// An axis-aligned screen rectangle of UI geometry in one batch.
inline UIBatch& AddUIRect(RenderFrame& f, Rect r, Color32 color, const Texture2D* texture = nullptr,
                          bool worldSpace = false) {
    const auto base = static_cast<std::uint32_t>(f.uiVertices.size());
    f.uiVertices.push_back({{r.xMin(), r.yMin(), 0}, color, {0, 0}});
    f.uiVertices.push_back({{r.xMax(), r.yMin(), 0}, color, {1, 0}});
    f.uiVertices.push_back({{r.xMax(), r.yMax(), 0}, color, {1, 1}});
    f.uiVertices.push_back({{r.xMin(), r.yMax(), 0}, color, {0, 1}});
    const auto first = static_cast<std::uint32_t>(f.uiIndices.size());
    f.uiIndices.insert(f.uiIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    UIBatch batch;
    batch.texture = texture;
    batch.firstIndex = first;
    batch.indexCount = 6;
    batch.worldSpace = worldSpace;
    f.uiBatches.push_back(batch);
    return f.uiBatches.back();
}

inline MeshDraw Unlit(const Mesh& mesh, Matrix4x4 model, Color color,
                      BlendMode blend = BlendMode::Opaque) {
    MeshDraw d;
    d.mesh = &mesh;
    d.model = model;
    d.surface.color = color;
    d.surface.lit = false;
    d.surface.blend = blend;
    d.surface.depthWrite = blend == BlendMode::Opaque;
    return d;
}

// Channels within a tolerance: blending and rasterisation round differently across drivers.
inline ::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 3) {
    const auto off = [&](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected;
    return ::testing::AssertionSuccess();
}

}  // namespace glt
