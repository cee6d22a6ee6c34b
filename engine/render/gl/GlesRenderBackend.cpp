#include "engine/render/gl/GlesRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/internal/GlFunctions.h"
#include "engine/render/gl/internal/GlMeshCache.h"
#include "engine/render/gl/internal/GlProgram.h"
#include "engine/render/gl/internal/GlShaderSources.h"
#include "engine/render/gl/internal/GlStreamGeometry.h"
#include "engine/render/gl/internal/GlTextureCache.h"

namespace engine {
namespace {

constexpr std::uint64_t kEvictionInterval = 60;
constexpr int kIndicesPerQuad = 6;

struct PixelRect {
    GLint x = 0;
    GLint y = 0;
    GLsizei width = 0;
    GLsizei height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

PixelRect ToPixels(const Rect& r) {
    const long x0 = std::lround(r.xMin());
    const long y0 = std::lround(r.yMin());
    const long x1 = std::lround(r.xMax());
    const long y1 = std::lround(r.yMax());
    return {static_cast<GLint>(x0), static_cast<GLint>(y0),
            static_cast<GLsizei>(std::max(0L, x1 - x0)),
            static_cast<GLsizei>(std::max(0L, y1 - y0))};
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const GLint x0 = std::max(a.x, b.x);
    const GLint y0 = std::max(a.y, b.y);
    const GLint x1 = std::min(a.x + a.width, b.x + b.width);
    const GLint y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

struct Floats16 {
    float v[16];
    explicit Floats16(const Matrix4x4& m) {
        for (int i = 0; i < 16; ++i)
            v[i] = m[i];
    }
};

// Distance in front of the camera: view space looks down -Z.
float ViewDepth(const Matrix4x4& view, const Vector3& world) {
    return -(view.m20 * world.x + view.m21 * world.y + view.m22 * world.z + view.m23);
}

float Determinant3x3(const Matrix4x4& m) {
    return m.m00 * (m.m11 * m.m22 - m.m12 * m.m21) - m.m01 * (m.m10 * m.m22 - m.m12 * m.m20) +
           m.m02 * (m.m10 * m.m21 - m.m11 * m.m20);
}

const void* ByteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

struct MeshUniforms {
    GLint model = -1, normalMatrix = -1, viewProjection = -1, textureST = -1, texture = -1,
          color = -1, emission = -1, vertexColors = -1, ambient = -1, lightCount = -1,
          lightDirection = -1, lightColor = -1;

    void Find(const GlProgram& p) {
        model = p.Uniform("u_model");
        normalMatrix = p.Uniform("u_normalMatrix");
        viewProjection = p.Uniform("u_viewProjection");
        textureST = p.Uniform("u_textureST");
        texture = p.Uniform("u_texture");
        color = p.Uniform("u_color");
        emission = p.Uniform("u_emission");
        vertexColors = p.Uniform("u_vertexColors");
        ambient = p.Uniform("u_ambient");
        lightCount = p.Uniform("u_lightCount");
        lightDirection = p.Uniform("u_lightDirection");
        lightColor = p.Uniform("u_lightColor");
    }
};

struct SortItem {
    float depth;
    int sortingOrder;
    std::uint32_t index;
    bool billboard;
};

}  // namespace

struct GlesRenderBackend::Impl {
    GlProgram lit, unlit, billboard, ui;
    MeshUniforms litUniforms, unlitUniforms;
    GLint billboardViewProjection = -1;
    GLint uiMatrix = -1, uiDistanceField = -1;

    GlMeshCache meshes;
    GlTextureCache textures;
    GlStreamGeometry billboardGeometry, uiGeometry;
    std::vector<std::uint32_t> quadIndices;
    std::size_t quadCapacity = 0;
    std::vector<SortItem> opaque, transparent;

    std::uint64_t frame = 0;
    int drawCalls = 0;
    int lightCount = 0;
    float lightDirections[3 * glsl::kMaxLights] = {};
    float lightColors[3 * glsl::kMaxLights] = {};
    float ambient[3] = {};
    bool warnedLights = false;
    bool reportedError = false;

    // What GL is set to, so that a run of similar draws changes nothing; -1 is unknown.
    GLuint program = 0;
    int blend = -1, depthMask = -1, cull = -1, frontFaceCw = -1;

    bool Init();
    void Draw(const RenderFrame& f);

    void ResetState();
    void UseProgram(const GlProgram& p);
    void SetBlend(BlendMode mode);
    void SetDepthMask(bool on);
    void SetCull(bool on);
    void SetFrontFaceClockwise(bool cw);

    void PrepareLights(const RenderFrame& f);
    void UploadStreams(const RenderFrame& f);
    void DrawCamera(const RenderFrame& f, const CameraView& camera);
    void DrawMesh(const MeshDraw& d);
    void DrawBillboards(const BillboardBatch& b);
    void DrawUI(const RenderFrame& f, bool worldSpace, const Matrix4x4& matrix,
                const PixelRect& bounds);
    bool ValidBillboardBatch(const RenderFrame& f, const BillboardBatch& b) const;
};

bool GlesRenderBackend::Impl::Init() {
    if (!GlFunctions::loaded() && !GlFunctions::Load()) return false;
    const GlFunctions& gl = GlFunctions::Get();
    const std::string lights = "#define MAX_LIGHTS " + std::to_string(glsl::kMaxLights) + "\n";
    const bool built =
        lit.Build("lit", "#define LIT 1\n" + lights, glsl::kMeshVertex, glsl::kMeshFragment) &&
        unlit.Build("unlit", "#define LIT 0\n" + lights, glsl::kMeshVertex, glsl::kMeshFragment) &&
        billboard.Build("billboard", "", glsl::kBillboardVertex, glsl::kBillboardFragment) &&
        ui.Build("ui", "", glsl::kUIVertex, glsl::kUIFragment);
    if (!built) return false;

    litUniforms.Find(lit);
    unlitUniforms.Find(unlit);
    billboardViewProjection = billboard.Uniform("u_viewProjection");
    uiMatrix = ui.Uniform("u_matrix");
    uiDistanceField = ui.Uniform("u_distanceField");
    for (const GlProgram* p : {&lit, &unlit, &billboard, &ui}) {
        gl.UseProgram(p->id());
        gl.Uniform1i(p->Uniform("u_texture"), 0);
    }
    gl.UseProgram(0);
    gl.ActiveTexture(GL_TEXTURE0);
    textures.Init();

    billboardGeometry.Init([&gl] {
        const GLsizei stride = sizeof(BillboardVertex);
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                               ByteOffset(offsetof(BillboardVertex, position)));
        gl.EnableVertexAttribArray(1);
        gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                               ByteOffset(offsetof(BillboardVertex, uv)));
        gl.EnableVertexAttribArray(2);
        gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                               ByteOffset(offsetof(BillboardVertex, color)));
    });
    uiGeometry.Init([&gl] {
        const GLsizei stride = sizeof(UIVertex);
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                               ByteOffset(offsetof(UIVertex, position)));
        gl.EnableVertexAttribArray(1);
        gl.VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                               ByteOffset(offsetof(UIVertex, color)));
        gl.EnableVertexAttribArray(2);
        gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                               ByteOffset(offsetof(UIVertex, uv)));
    });
    if (const GLenum error = gl.GetError(); error != GL_NO_ERROR) {
        Debug::LogError("GL: setting up the renderer failed with error " + std::to_string(error));
        return false;
    }
    return true;
}

void GlesRenderBackend::Impl::ResetState() {
    const GlFunctions& gl = GlFunctions::Get();
    program = 0;
    gl.UseProgram(0);
    blend = depthMask = cull = frontFaceCw = -1;
    SetBlend(BlendMode::Opaque);
    SetDepthMask(true);
    SetCull(true);
    SetFrontFaceClockwise(false);
    gl.CullFace(GL_BACK);
    gl.DepthFunc(GL_LEQUAL);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.ActiveTexture(GL_TEXTURE0);
}

void GlesRenderBackend::Impl::UseProgram(const GlProgram& p) {
    if (program == p.id()) return;
    program = p.id();
    GlFunctions::Get().UseProgram(program);
}

void GlesRenderBackend::Impl::SetBlend(BlendMode mode) {
    if (blend == static_cast<int>(mode)) return;
    blend = static_cast<int>(mode);
    const GlFunctions& gl = GlFunctions::Get();
    switch (mode) {
        case BlendMode::Opaque:
            gl.Disable(GL_BLEND);
            break;
        case BlendMode::AlphaBlend:
            gl.Enable(GL_BLEND);
            gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                 GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            gl.Enable(GL_BLEND);
            gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

void GlesRenderBackend::Impl::SetDepthMask(bool on) {
    if (depthMask == static_cast<int>(on)) return;
    depthMask = on;
    GlFunctions::Get().DepthMask(on ? GL_TRUE : GL_FALSE);
}

void GlesRenderBackend::Impl::SetCull(bool on) {
    if (cull == static_cast<int>(on)) return;
    cull = on;
    if (on) {
        GlFunctions::Get().Enable(GL_CULL_FACE);
    } else {
        GlFunctions::Get().Disable(GL_CULL_FACE);
    }
}

void GlesRenderBackend::Impl::SetFrontFaceClockwise(bool cw) {
    if (frontFaceCw == static_cast<int>(cw)) return;
    frontFaceCw = cw;
    GlFunctions::Get().FrontFace(cw ? GL_CW : GL_CCW);
}

void GlesRenderBackend::Impl::PrepareLights(const RenderFrame& f) {
    const int count = static_cast<int>(f.lights.size());
    if (count > glsl::kMaxLights && !warnedLights) {
        warnedLights = true;
        Debug::LogWarning("GL: " + std::to_string(count) + " directional lights; the first " +
                          std::to_string(glsl::kMaxLights) + " are drawn");
    }
    lightCount = std::min(count, glsl::kMaxLights);
    for (int i = 0; i < lightCount; ++i) {
        const DirectionalLight& light = f.lights[static_cast<std::size_t>(i)];
        const Vector3 dir = light.direction.normalized();
        lightDirections[3 * i + 0] = dir.x;
        lightDirections[3 * i + 1] = dir.y;
        lightDirections[3 * i + 2] = dir.z;
        lightColors[3 * i + 0] = light.color.r * light.intensity;
        lightColors[3 * i + 1] = light.color.g * light.intensity;
        lightColors[3 * i + 2] = light.color.b * light.intensity;
    }
    ambient[0] = f.ambient.r;
    ambient[1] = f.ambient.g;
    ambient[2] = f.ambient.b;
}

void GlesRenderBackend::Impl::UploadStreams(const RenderFrame& f) {
    if (!f.billboardVertices.empty()) {
        billboardGeometry.UploadVertices(f.billboardVertices.data(),
                                         f.billboardVertices.size() * sizeof(BillboardVertex));
        const std::size_t quads = f.billboardVertices.size() / 4;
        if (quads > quadCapacity) {
            quadCapacity = std::max<std::size_t>(64, std::bit_ceil(quads));
            quadIndices.resize(quadCapacity * kIndicesPerQuad);
            for (std::size_t q = 0; q < quadCapacity; ++q) {
                const auto v = static_cast<std::uint32_t>(q * 4);
                const std::uint32_t pattern[kIndicesPerQuad] = {v, v + 1, v + 2, v + 2, v + 3, v};
                std::copy(std::begin(pattern), std::end(pattern),
                          quadIndices.begin() + static_cast<std::ptrdiff_t>(q * kIndicesPerQuad));
            }
            billboardGeometry.UploadIndices(quadIndices.data(),
                                            quadIndices.size() * sizeof(std::uint32_t));
        }
    }
    if (!f.uiIndices.empty() && !f.uiVertices.empty()) {
        uiGeometry.UploadVertices(f.uiVertices.data(), f.uiVertices.size() * sizeof(UIVertex));
        uiGeometry.UploadIndices(f.uiIndices.data(), f.uiIndices.size() * sizeof(std::uint32_t));
    }
}

bool GlesRenderBackend::Impl::ValidBillboardBatch(const RenderFrame& f,
                                                  const BillboardBatch& b) const {
    return b.quadCount > 0 && b.firstVertex % 4 == 0 &&
           std::size_t{b.firstVertex} + std::size_t{b.quadCount} * 4 <= f.billboardVertices.size();
}

void GlesRenderBackend::Impl::Draw(const RenderFrame& f) {
    ++frame;
    drawCalls = 0;
    const GlFunctions& gl = GlFunctions::Get();
    const int width = f.screenWidth > 0 ? f.screenWidth : Screen::width();
    const int height = f.screenHeight > 0 ? f.screenHeight : Screen::height();

    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    ResetState();
    gl.Disable(GL_SCISSOR_TEST);
    gl.Viewport(0, 0, width, height);
    gl.ClearColor(0, 0, 0, 1);
    gl.ClearDepthf(1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    PrepareLights(f);
    UploadStreams(f);
    gl.Enable(GL_SCISSOR_TEST);
    for (const CameraView& camera : f.cameras)
        DrawCamera(f, camera);

    const PixelRect screen{0, 0, width, height};
    gl.Viewport(0, 0, width, height);
    gl.Disable(GL_DEPTH_TEST);
    Matrix4x4 pixels =
        Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    // Overlay vertices may carry any z (the canvas plane); it plays no part on screen.
    pixels.m22 = 0;
    pixels.m23 = 0;
    DrawUI(f, false, pixels, screen);

    gl.Disable(GL_SCISSOR_TEST);
    gl.BindVertexArray(0);
    // Once: a driver that rejects a call keeps rejecting it every frame.
    if (const GLenum error = gl.GetError(); error != GL_NO_ERROR && !reportedError) {
        reportedError = true;
        Debug::LogError("GL: drawing a frame raised error " + std::to_string(error));
    }
    if (frame % kEvictionInterval == 0) {
        meshes.Evict(frame, kEvictAfterFrames);
        textures.Evict(frame, kEvictAfterFrames);
    }
}

void GlesRenderBackend::Impl::DrawCamera(const RenderFrame& f, const CameraView& camera) {
    const PixelRect viewport = ToPixels(camera.pixelRect);
    if (viewport.empty()) return;
    const GlFunctions& gl = GlFunctions::Get();
    gl.Viewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // Clearing ignores the viewport; the scissor keeps a camera's clear inside its rect.
    gl.Scissor(viewport.x, viewport.y, viewport.width, viewport.height);
    GLbitfield clear = 0;
    if (camera.clearColor) {
        gl.ClearColor(camera.background.r, camera.background.g, camera.background.b,
                      camera.background.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (camera.clearDepth) {
        SetDepthMask(true);
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear != 0) gl.Clear(clear);

    const Matrix4x4 viewProjection = camera.projection * camera.view;
    const Floats16 vp(viewProjection);
    UseProgram(lit);
    gl.UniformMatrix4fv(litUniforms.viewProjection, 1, GL_FALSE, vp.v);
    gl.Uniform3fv(litUniforms.ambient, 1, ambient);
    gl.Uniform1i(litUniforms.lightCount, lightCount);
    if (lightCount > 0) {
        gl.Uniform3fv(litUniforms.lightDirection, lightCount, lightDirections);
        gl.Uniform3fv(litUniforms.lightColor, lightCount, lightColors);
    }
    UseProgram(unlit);
    gl.UniformMatrix4fv(unlitUniforms.viewProjection, 1, GL_FALSE, vp.v);
    UseProgram(billboard);
    gl.UniformMatrix4fv(billboardViewProjection, 1, GL_FALSE, vp.v);

    opaque.clear();
    transparent.clear();
    for (std::size_t i = 0; i < f.meshes.size(); ++i) {
        const MeshDraw& d = f.meshes[i];
        if (!d.mesh || (d.layerMask & camera.cullingMask) == 0) continue;
        const float depth =
            ViewDepth(camera.view, d.model.MultiplyPoint3x4(d.mesh->bounds().center));
        const SortItem item{depth, d.sortingOrder, static_cast<std::uint32_t>(i), false};
        (d.surface.blend == BlendMode::Opaque ? opaque : transparent).push_back(item);
    }
    for (std::size_t i = 0; i < f.billboards.size(); ++i) {
        const BillboardBatch& b = f.billboards[i];
        if ((b.layerMask & camera.cullingMask) == 0 || !ValidBillboardBatch(f, b)) continue;
        Vector3 sum = Vector3::zero;
        const std::uint32_t count = b.quadCount * 4;
        for (std::uint32_t v = 0; v < count; ++v)
            sum += f.billboardVertices[b.firstVertex + v].position;
        const float depth = ViewDepth(camera.view, sum / static_cast<float>(count));
        transparent.push_back({depth, 0, static_cast<std::uint32_t>(i), true});
    }
    std::sort(opaque.begin(), opaque.end(), [](const SortItem& a, const SortItem& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.index < b.index;
    });
    std::sort(transparent.begin(), transparent.end(), [](const SortItem& a, const SortItem& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.billboard != b.billboard) return !a.billboard;
        return a.index < b.index;
    });

    gl.Enable(GL_DEPTH_TEST);
    for (const SortItem& item : opaque)
        DrawMesh(f.meshes[item.index]);
    for (const SortItem& item : transparent) {
        if (item.billboard) {
            DrawBillboards(f.billboards[item.index]);
        } else {
            DrawMesh(f.meshes[item.index]);
        }
    }
    DrawUI(f, true, viewProjection, viewport);
}

void GlesRenderBackend::Impl::DrawMesh(const MeshDraw& d) {
    const GlMeshCache::GpuMesh* gpu = meshes.Get(*d.mesh, frame);
    if (!gpu) return;
    const GlFunctions& gl = GlFunctions::Get();
    const SurfaceParams& s = d.surface;
    const MeshUniforms& u = s.lit ? litUniforms : unlitUniforms;
    UseProgram(s.lit ? lit : unlit);
    gl.UniformMatrix4fv(u.model, 1, GL_FALSE, Floats16(d.model).v);
    if (s.lit) {
        // A singular model (zero scale) inverts to zero: its normals vanish, leaving ambient.
        gl.UniformMatrix4fv(u.normalMatrix, 1, GL_FALSE, Floats16(d.model.inverse().transpose()).v);
    }
    const float color[4] = {s.color.r, s.color.g, s.color.b, s.color.a};
    const float emission[4] = {s.emission.r, s.emission.g, s.emission.b, 0};
    const float st[4] = {s.textureST.x, s.textureST.y, s.textureST.z, s.textureST.w};
    gl.Uniform4fv(u.color, 1, color);
    gl.Uniform4fv(u.emission, 1, emission);
    gl.Uniform4fv(u.textureST, 1, st);
    gl.Uniform1f(u.vertexColors, s.vertexColors ? 1.0f : 0.0f);
    gl.BindTexture(GL_TEXTURE_2D, textures.Get(s.texture, frame));
    SetBlend(s.blend);
    SetDepthMask(s.depthWrite);
    SetCull(s.cullBack);
    // A mirroring transform turns the winding over.
    SetFrontFaceClockwise(Determinant3x3(d.model) < 0);
    gl.BindVertexArray(gpu->vao);
    gl.DrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls;
}

void GlesRenderBackend::Impl::DrawBillboards(const BillboardBatch& b) {
    const GlFunctions& gl = GlFunctions::Get();
    UseProgram(billboard);
    gl.BindTexture(GL_TEXTURE_2D, textures.Get(b.texture, frame));
    SetBlend(b.blend);
    SetDepthMask(false);
    SetCull(false);
    billboardGeometry.Bind();
    const std::size_t firstIndex = std::size_t{b.firstVertex} / 4 * kIndicesPerQuad;
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * kIndicesPerQuad),
                    GL_UNSIGNED_INT, ByteOffset(firstIndex * sizeof(std::uint32_t)));
    ++drawCalls;
}

void GlesRenderBackend::Impl::DrawUI(const RenderFrame& f, bool worldSpace, const Matrix4x4& matrix,
                                     const PixelRect& bounds) {
    const GlFunctions& gl = GlFunctions::Get();
    bool prepared = false;
    for (const UIBatch& batch : f.uiBatches) {
        if (batch.worldSpace != worldSpace || batch.indexCount == 0) continue;
        if (std::size_t{batch.firstIndex} + batch.indexCount > f.uiIndices.size()) continue;
        const PixelRect clip = batch.clip ? Intersect(bounds, ToPixels(batch.clipRect)) : bounds;
        if (clip.empty()) continue;
        if (!prepared) {
            prepared = true;
            UseProgram(ui);
            gl.UniformMatrix4fv(uiMatrix, 1, GL_FALSE, Floats16(matrix).v);
            SetBlend(BlendMode::AlphaBlend);
            SetDepthMask(false);
            SetCull(false);
            uiGeometry.Bind();
        }
        gl.Scissor(clip.x, clip.y, clip.width, clip.height);
        gl.BindTexture(GL_TEXTURE_2D, textures.Get(batch.texture, frame));
        gl.Uniform1f(uiDistanceField, batch.distanceField ? 1.0f : 0.0f);
        gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                        ByteOffset(std::size_t{batch.firstIndex} * sizeof(std::uint32_t)));
        ++drawCalls;
    }
    if (prepared) gl.Scissor(bounds.x, bounds.y, bounds.width, bounds.height);
}

std::unique_ptr<GlesRenderBackend> GlesRenderBackend::Create() {
    auto impl = std::make_unique<Impl>();
    if (!impl->Init()) {
        Debug::LogError("GL: the renderer could not start");
        return nullptr;
    }
    return std::unique_ptr<GlesRenderBackend>(new GlesRenderBackend(std::move(impl)));
}

GlesRenderBackend::GlesRenderBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GlesRenderBackend::~GlesRenderBackend() = default;

void GlesRenderBackend::Draw(const RenderFrame& frame) {
    impl_->Draw(frame);
    drawCalls_ = impl_->drawCalls;
}

int GlesRenderBackend::cachedMeshCount() const {
    return impl_->meshes.size();
}
int GlesRenderBackend::cachedTextureCount() const {
    return impl_->textures.size();
}
int GlesRenderBackend::meshUploads() const {
    return impl_->meshes.uploads();
}
int GlesRenderBackend::textureUploads() const {
    return impl_->textures.uploads();
}

}  // namespace engine
