/*
 * Draws a RenderFrame with OpenGL ES. Draw resets the GL state, packs the lights, uploads
 * billboard and UI vertices and renders the shadow map once; then each camera sorts, groups and
 * draws its meshes, billboards and world-space UI. The optional smoothing pass and the overlay UI
 * come last. The steps share Impl's members: the sort lists, groups and instances are scratch
 * space that the shadow pass and each camera refill, and the state setters skip calls whose value
 * is already recorded. Lights must be packed before the shadow pass, which reads slot 0 as the key
 * light.
 */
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

// In frames: Draw asks both caches to evict on frames 60, 120, 180 and so on, not on each one.
constexpr std::uint64_t kEvictionInterval = 60;
constexpr int kIndicesPerQuad = 6;

// A rectangle as glViewport and glScissor take it, measured from the bottom-left corner. GL
// rejects negative sizes, so ToPixels and Intersect clamp them to 0, and callers skip a rect that
// is empty.
struct PixelRect {
    GLint x = 0;
    GLint y = 0;
    GLsizei width = 0;
    GLsizei height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// Rounds the edges and derives the size from them, so rects that share an edge leave no gap or
// overlap. Two rects meeting at x = 100.5 both round it to 101: the left one ends there and the
// right one starts there. Rounding the width by itself could leave them a pixel apart.
PixelRect ToPixels(const Rect& r) {
    const long x0 = std::lround(r.xMin());
    const long y0 = std::lround(r.yMin());
    const long x1 = std::lround(r.xMax());
    const long y1 = std::lround(r.yMax());
    return {static_cast<GLint>(x0), static_cast<GLint>(y0),
            static_cast<GLsizei>(std::max(0L, x1 - x0)),
            static_cast<GLsizei>(std::max(0L, y1 - y0))};
}

// Rects that don't touch give a size of 0, not a negative one: x spans 0..10 and 20..30 give x0 =
// 20, x1 = 10 and a width of 0.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const GLint x0 = std::max(a.x, b.x);
    const GLint y0 = std::max(a.y, b.y);
    const GLint x1 = std::min(a.x + a.width, b.x + b.width);
    const GLint y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A flat copy of a matrix for glUniformMatrix4fv. The uploads pass GL_FALSE for transpose, so m[i]
// has to run column by column.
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

// The determinant of the rotation and scale part. Its sign tells whether the transform mirrors: a
// scale of (-1, 1, 1) gives -1, and flipping a second axis brings it back to 1.
float Determinant3x3(const Matrix4x4& m) {
    return m.m00 * (m.m11 * m.m22 - m.m12 * m.m21) - m.m01 * (m.m10 * m.m22 - m.m12 * m.m20) +
           m.m02 * (m.m10 * m.m21 - m.m11 * m.m20);
}

// With a buffer bound, GL reads the pointer argument of attribute and draw calls as a byte offset
// into that buffer; this makes the cast.
const void* ByteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

// The uniform locations of one mesh program. A uniform the program lacks is left at -1, which GL
// ignores on upload, so lit and unlit programs can share this struct. SetCameraUniforms also tests
// shadowMatrix against -1 to tell whether a program takes shadows.
struct MeshUniforms {
    GLint viewProjection = -1, textureST = -1, vertexColors = -1, skyAmbient = -1,
          groundAmbient = -1, lightCount = -1, lightDirection = -1, lightColor = -1, rimColor = -1,
          rimPower = -1, cameraPosition = -1, shadowMatrix = -1, shadowSpread = -1,
          shadowStrength = -1;

    void Find(const GlProgram& p) {
        viewProjection = p.Uniform("u_viewProjection");
        textureST = p.Uniform("u_textureST");
        vertexColors = p.Uniform("u_vertexColors");
        skyAmbient = p.Uniform("u_skyAmbient");
        groundAmbient = p.Uniform("u_groundAmbient");
        lightCount = p.Uniform("u_lightCount");
        lightDirection = p.Uniform("u_lightDirection");
        lightColor = p.Uniform("u_lightColor");
        rimColor = p.Uniform("u_rimColor");
        rimPower = p.Uniform("u_rimPower");
        cameraPosition = p.Uniform("u_cameraPosition");
        shadowMatrix = p.Uniform("u_shadowMatrix");
        shadowSpread = p.Uniform("u_shadowSpread");
        shadowStrength = p.Uniform("u_shadowStrength");
    }
};

// One instance of a mesh draw, as the vertex shader reads it.
struct InstanceRecord {
    // Sixteen floats, then four and four: 96 bytes without padding. BindInstances describes this
    // layout to GL with offsetof, so a new field also needs an attribute there and in the shader.
    float model[16];
    float tint[4];
    float emission[4];
};
constexpr GLsizei kInstanceStride = sizeof(InstanceRecord);

// Opaque draws of the same mesh with the same surface (colour and emission aside, which travel
// per instance) are one instanced draw. A group is drawn when its nearest member comes up in the
// front-to-back order, its members nearest first.
struct DrawGroup {
    // The members form a linked list through Impl::nextInGroup: `first` is its head, `last` is
    // where the next member is attached, and `count` ends the walk.
    std::uint32_t first = 0;  // the first member's index into the frame's meshes
    std::uint32_t last = 0;
    std::uint32_t count = 0;
    // Where the group's run starts in `instances`, filled in once the grouping is complete.
    std::uint32_t firstInstance = 0;
};

// Whether two draws can share one instanced call, which has a single set of uniforms, texture and
// GL state. The sign of the determinant is part of the test because the front-face winding is set
// once per call: a mirrored instance in a plain batch would have the wrong side culled. Blend mode
// is not compared; the opaque lists hold one mode, and DrawCamera checks it for the transparent
// ones.
bool SameBatch(const MeshDraw& a, const MeshDraw& b) {
    const SurfaceParams& x = a.surface;
    const SurfaceParams& y = b.surface;
    return a.mesh == b.mesh && x.texture == y.texture && x.textureST == y.textureST &&
           x.lit == y.lit && x.vertexColors == y.vertexColors && x.depthWrite == y.depthWrite &&
           x.cullBack == y.cullBack && x.receiveShadows == y.receiveShadows &&
           (Determinant3x3(a.model) < 0) == (Determinant3x3(b.model) < 0);
}

// One entry of a draw list. `index` points into the frame's billboards when `billboard` is set,
// otherwise into its meshes.
struct SortItem {
    float depth;
    int sortingOrder;
    std::uint32_t index;
    bool billboard;
};

// The key light's shadow map: its size in texels, and how far apart its four taps are.
constexpr int kShadowMapSize = 1024;
// Divided by the map's size before it reaches the shader: 1.5 / 1024 is about 0.0015 of the map's
// width.
constexpr float kShadowSpreadTexels = 1.5f;
// Filtered taps per pixel: 4 for a wider, softer edge, 1 where the pixels are the frame's cost.
constexpr int kShadowTaps = 4;
// Depth pushed away from the light, in the map's 0..1 range on top of the slope offset, against
// surfaces shadowing themselves.
constexpr float kShadowDepthBias = 0.002f;

}  // namespace

// Owns the GL objects, the scratch lists reused from frame to frame and the record of what GL is
// set to. GL calls need the context to be current, for construction and destruction as much as for
// drawing.
struct GlesRenderBackend::Impl {
    // The lit programs in pairs: [0] for surfaces culled at the back, [1] for two-sided ones.
    GlProgram lit[2], litPlain[2], litShadowed[2], unlit, unlitPlain, shadow, billboard, ui, smooth;
    // One set of locations for each mesh program above; DrawInstanced picks a program and its set
    // with the same conditions, so a new variant has to be added to both choices.
    MeshUniforms litUniforms[2], litPlainUniforms[2], shadowedUniforms[2], unlitUniforms,
        unlitPlainUniforms;
    GLint billboardViewProjection = -1;
    GLint shadowViewProjection = -1;
    GLint uiMatrix = -1, uiDistanceField = -1;

    GlMeshCache meshes;
    GlTextureCache textures;
    GlStreamGeometry billboardGeometry, uiGeometry;
    // The index pattern of quadCapacity quads. It is the same for any billboards, so it is
    // uploaded again only when the capacity grows.
    std::vector<std::uint32_t> quadIndices;
    std::size_t quadCapacity = 0;
    // Filled by DrawShadowMap (`opaque` alone) and then by each DrawCamera, which clears both
    // lists first.
    std::vector<SortItem> opaque, transparent;
    std::vector<DrawGroup> groups;
    // For a mesh index, the mesh index of the next member in its group. Entries are not cleared
    // between groupings, so they mean something only while a group's `count` is being walked.
    std::vector<std::uint32_t> nextInGroup;
    std::vector<InstanceRecord> instances;
    // For each position in `transparent`, where its instance lies in `instances`. Billboards get
    // an entry too, to keep the two lists in step.
    std::vector<std::uint32_t> transparentInstance;
    // One buffer per instanced draw of the frame, each read from its start: a driver that
    // compiles vertex fetching per attribute layout then sees one layout, whatever the offsets.
    std::vector<GLuint> instanceBuffers;
    // How many of the buffers this frame has taken. Draw sets it back to 0, so the pool grows to
    // the largest number of instanced draws a frame has needed.
    std::size_t instanceBuffersUsed = 0;

    GLuint shadowTexture = 0, shadowFramebuffer = 0;
    // Edge smoothing: the cameras draw into the scene target, which the smoothing pass then
    // draws onto the default framebuffer under the overlay UI (its text and bars stay sharp).
    bool edgeSmoothing = false;
    bool warnedSceneTarget = false;
    GLuint sceneFramebuffer = 0, sceneColor = 0, sceneDepth = 0, emptyVao = 0;
    GLsizei sceneWidth = 0, sceneHeight = 0;
    GLint smoothTexel = -1;
    GLuint target = 0;       // the framebuffer the cameras draw into this frame
    bool shadowsOn = false;  // this frame has a key light and something casting
    // Takes world positions to shadow-map coordinates, with the biased depth in z. DrawShadowMap
    // fills it before it sets shadowsOn.
    float shadowMatrix[16] = {};
    float shadowStrength = 0;

    std::uint64_t frame = 0;
    int drawCalls = 0;
    int lightCount = 0;
    // Three floats per light, packed for glUniform3fv. Slot 0 is the key light when there is one;
    // the colours already include the intensity.
    float lightDirections[3 * glsl::kMaxLights] = {};
    float lightColors[3 * glsl::kMaxLights] = {};
    float skyAmbient[3] = {};
    float groundAmbient[3] = {};
    float rimColor[3] = {};
    float rimPower = 3;
    bool warnedLights = false;
    bool reportedError = false;

    // What GL is set to, so that a run of similar draws changes nothing; -1 is unknown.
    GLuint program = 0;
    // Each is written along with the GL call it stands for. A direct GL call that changes one of
    // these states would leave the record stale, and later setters would then skip calls that are
    // needed.
    int blend = -1, depthMask = -1, cull = -1, frontFaceCw = -1;

    ~Impl();
    bool Init();
    bool InitShadowMap();
    bool SceneTarget(GLsizei width, GLsizei height);
    void ReleaseSceneTarget();
    void Smooth(GLsizei width, GLsizei height);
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
    void DrawShadowMap(const RenderFrame& f);
    void GroupOpaque(const RenderFrame& f, bool castersOnly);
    void AddInstance(const MeshDraw& d);
    void SetCameraUniforms(const MeshUniforms& u, const float* vp, const Vector3& cameraPosition);
    void DrawInstanced(const MeshDraw& d, std::uint32_t firstInstance, std::uint32_t count);
    void BindInstances(std::uint32_t firstInstance, std::uint32_t count);
    void DrawBillboards(const BillboardBatch& b);
    void DrawUI(const RenderFrame& f, bool worldSpace, const Matrix4x4& matrix,
                const PixelRect& bounds);
    bool ValidBillboardBatch(const RenderFrame& f, const BillboardBatch& b) const;
};

// Builds the programs, looks up their uniforms and creates the fixed GL objects. It stops at the
// first failure and returns false; what was made by then is released when the Impl is destroyed.
bool GlesRenderBackend::Impl::Init() {
    if (!GlFunctions::loaded() && !GlFunctions::Load()) return false;
    const GlFunctions& gl = GlFunctions::Get();
    const std::string lights = "#define MAX_LIGHTS " + std::to_string(glsl::kMaxLights) + "\n";
    // Builds one variant of the mesh shader. The same two sources serve them all, and the defines
    // in the header choose what is compiled in; `two`, 0 or 1, is passed as twoSided.
    const auto mesh = [&](GlProgram& p, std::string name, bool isLit, bool shadows, bool textured,
                          bool twoSided = false) {
        const std::string header =
            std::string("#define LIT ") + (isLit ? "1" : "0") + "\n#define SHADOWS " +
            (shadows ? "1" : "0") + "\n#define TEXTURED " + (textured ? "1" : "0") +
            "\n#define TWO_SIDED " + (twoSided ? "1" : "0") + "\n#define SHADOW_TAPS " +
            std::to_string(kShadowTaps) + "\n" + lights;
        if (twoSided) name += "-two-sided";
        return p.Build(name, header, glsl::kMeshVertex, glsl::kMeshFragment);
    };
    bool built = true;
    // The shadowed variant is built only with texturing, so DrawInstanced has to bind some texture
    // for it even when the surface has none.
    for (int two = 0; two < 2 && built; ++two) {
        built = mesh(lit[two], "lit", true, false, true, two) &&
                mesh(litPlain[two], "lit-plain", true, false, false, two) &&
                mesh(litShadowed[two], "lit-shadowed", true, true, true, two);
    }
    built = built && mesh(unlit, "unlit", false, false, true) &&
            mesh(unlitPlain, "unlit-plain", false, false, false) &&
            shadow.Build("shadow", "", glsl::kShadowVertex, glsl::kShadowFragment) &&
            billboard.Build("billboard", "", glsl::kBillboardVertex, glsl::kBillboardFragment) &&
            ui.Build("ui", "", glsl::kUIVertex, glsl::kUIFragment) &&
            smooth.Build("smooth", "", glsl::kSmoothVertex, glsl::kSmoothFragment);
    if (!built) return false;

    for (int two = 0; two < 2; ++two) {
        litUniforms[two].Find(lit[two]);
        litPlainUniforms[two].Find(litPlain[two]);
        shadowedUniforms[two].Find(litShadowed[two]);
        // glUniform sets a value in the program in use, so each program is made current first.
        // Sampler values stay with the program: the shadow map is read from unit 1 for good, and
        // colour textures from unit 0.
        gl.UseProgram(litShadowed[two].id());
        gl.Uniform1i(litShadowed[two].Uniform("u_shadowMap"), 1);
    }
    unlitUniforms.Find(unlit);
    unlitPlainUniforms.Find(unlitPlain);
    billboardViewProjection = billboard.Uniform("u_viewProjection");
    shadowViewProjection = shadow.Uniform("u_viewProjection");
    uiMatrix = ui.Uniform("u_matrix");
    uiDistanceField = ui.Uniform("u_distanceField");
    smoothTexel = smooth.Uniform("u_texel");
    // A vertex array with no attributes, for the smoothing pass, which reads no vertex data.
    gl.GenVertexArrays(1, &emptyVao);
    // The shadowed programs are not in this list; a sampler that is never set reads unit 0, where
    // GL starts it.
    for (const GlProgram* p : {&lit[0], &lit[1], &unlit, &billboard, &ui, &smooth}) {
        gl.UseProgram(p->id());
        gl.Uniform1i(p->Uniform("u_texture"), 0);
    }
    // These calls went past UseProgram and its record; ResetState brings the two together at the
    // start of each frame.
    gl.UseProgram(0);
    gl.ActiveTexture(GL_TEXTURE0);
    textures.Init();
    if (!InitShadowMap()) return false;

    // Attribute 0 is the position, 1 the uv and 2 the colour. GL_TRUE scales the colour's bytes to
    // 0..1, so 255 reaches the shader as 1.0.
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
    // The UI's order differs from the billboards': the colour is attribute 1 and the uv attribute
    // 2, as the UI shader must declare them.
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
    // GL keeps an error until it is asked for, so this one check covers the setup calls above.
    if (const GLenum error = gl.GetError(); error != GL_NO_ERROR) {
        Debug::LogError("GL: setting up the renderer failed with error " + std::to_string(error));
        return false;
    }
    return true;
}

// Also runs after an Init that failed halfway, so names still at 0 are skipped. If the GL
// functions never loaded, nothing was created and none of them can be called.
GlesRenderBackend::Impl::~Impl() {
    if (!GlFunctions::loaded()) return;
    const GlFunctions& gl = GlFunctions::Get();
    if (!instanceBuffers.empty())
        gl.DeleteBuffers(static_cast<GLsizei>(instanceBuffers.size()), instanceBuffers.data());
    if (shadowFramebuffer) gl.DeleteFramebuffers(1, &shadowFramebuffer);
    if (shadowTexture) gl.DeleteTextures(1, &shadowTexture);
    if (emptyVao) gl.DeleteVertexArrays(1, &emptyVao);
    ReleaseSceneTarget();
}

// Sets the names and the size back to 0, so calling it again does nothing and the next SceneTarget
// starts afresh.
void GlesRenderBackend::Impl::ReleaseSceneTarget() {
    const GlFunctions& gl = GlFunctions::Get();
    if (sceneFramebuffer) gl.DeleteFramebuffers(1, &sceneFramebuffer);
    if (sceneColor) gl.DeleteTextures(1, &sceneColor);
    if (sceneDepth) gl.DeleteRenderbuffers(1, &sceneDepth);
    sceneFramebuffer = sceneColor = sceneDepth = 0;
    sceneWidth = sceneHeight = 0;
}

// The single-sampled colour and depth the cameras draw into, at the screen's size; made again
// when that changes. False (logged once) when the driver cannot make it: the frame is then drawn
// straight to the screen, unsmoothed.
bool GlesRenderBackend::Impl::SceneTarget(GLsizei width, GLsizei height) {
    // The usual case: the target from an earlier frame still fits. Both sizes are recorded only
    // after success, so a failed attempt cannot pass this test.
    if (sceneFramebuffer && sceneWidth == width && sceneHeight == height) return true;
    ReleaseSceneTarget();
    // Comes after the release, so a screen without area keeps no target; it returns false without
    // a warning.
    if (width <= 0 || height <= 0) return false;
    const GlFunctions& gl = GlFunctions::Get();
    gl.GenTextures(1, &sceneColor);
    gl.BindTexture(GL_TEXTURE_2D, sceneColor);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear: the pass's corner reads average four pixels in one.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The pass may read beside the outermost pixels; clamping repeats the edge there, where GL's
    // default wrapping would bring in colour from the opposite side.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.GenRenderbuffers(1, &sceneDepth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.GenFramebuffers(1, &sceneFramebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
    const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    // Leaves the default framebuffer bound whether or not this worked; Draw binds the one it needs
    // next.
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (!warnedSceneTarget)
            Debug::LogWarning("GL: no framebuffer to smooth edges in (" + std::to_string(status) +
                              "); drawing without edge smoothing");
        warnedSceneTarget = true;
        // Frees the unusable objects. With smoothing still on, the next frame tries again, but the
        // warning is not repeated.
        ReleaseSceneTarget();
        return false;
    }
    sceneWidth = width;
    sceneHeight = height;
    return true;
}

// Draws the scene target onto the default framebuffer through the smoothing shader. It runs after
// the last camera and before the overlay UI, and leaves the default framebuffer bound for that UI.
void GlesRenderBackend::Impl::Smooth(GLsizei width, GLsizei height) {
    const GlFunctions& gl = GlFunctions::Get();
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // The scissor still holds the last camera's rect and would cut the picture down to it.
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_DEPTH_TEST);
    gl.Viewport(0, 0, width, height);
    // The scene's pixels replace what is on screen. Blending would let the alpha the cameras left
    // in the target show through, and culling would make the result depend on the triangle's
    // winding.
    SetBlend(BlendMode::Opaque);
    SetCull(false);
    UseProgram(smooth);
    // The size of one pixel in uv: 1/1920 by 1/1080 on a 1920 x 1080 screen.
    gl.Uniform2f(smoothTexel, 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, sceneColor);
    gl.BindVertexArray(emptyVao);
    // One triangle with no attribute arrays; its corners have to come from the vertex shader.
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
    // DrawUI clips its batches by the scissor, so the test has to be on again.
    gl.Enable(GL_SCISSOR_TEST);
}

// Creates the depth texture and the framebuffer DrawShadowMap renders into. Both keep their size
// for the backend's lifetime, since the map doesn't depend on the screen.
bool GlesRenderBackend::Impl::InitShadowMap() {
    const GlFunctions& gl = GlFunctions::Get();
    gl.GenTextures(1, &shadowTexture);
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, shadowTexture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                  GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering on a compared depth texture filters the comparisons: 2x2 soft taps.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a lookup return the result of a comparison, not the depth itself: 1 (lit) where the
    // receiver's depth is at most the stored one, 0 (in shadow) where something nearer to the
    // light was drawn.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.GenFramebuffers(1, &shadowFramebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has depth alone, so drawing to and reading from colour are switched off.
    gl.DrawBuffers(1, &none);
    gl.ReadBuffer(GL_NONE);
    const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogError("GL: the shadow map's framebuffer is incomplete (" +
                        std::to_string(status) + ")");
        return false;
    }
    return true;
}

// Puts GL and the record of it into a known state at the start of a frame, since other code may
// have used the context in between. Setting the fields to -1 first matters: the setters would
// otherwise take their old values as still in force and skip the call.
void GlesRenderBackend::Impl::ResetState() {
    const GlFunctions& gl = GlFunctions::Get();
    program = 0;
    gl.UseProgram(0);
    blend = depthMask = cull = frontFaceCw = -1;
    SetBlend(BlendMode::Opaque);
    // Has to come before the frame's clear, as glClear respects the depth mask and drawing UI
    // leaves it off. The same goes for the colour mask below.
    SetDepthMask(true);
    SetCull(true);
    SetFrontFaceClockwise(false);
    gl.CullFace(GL_BACK);
    gl.DepthFunc(GL_LEQUAL);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.Disable(GL_POLYGON_OFFSET_FILL);
    gl.ActiveTexture(GL_TEXTURE0);
}

// Switches programs only when needed. Uniform calls act on the current program, so callers go
// through here before they set any.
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
            // Colour is mixed by the source's alpha, while the target's alpha gathers coverage:
            // drawing alpha 0.5 onto 0 gives 0.5, and again onto that gives 0.5 + 0.5 * 0.5 =
            // 0.75. With GL_SRC_ALPHA for both, the first draw would leave only 0.25.
            gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                 GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            gl.Enable(GL_BLEND);
            // Adds the colour weighted by its alpha and leaves the target's alpha as it was.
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

// Turns the frame's lights and ambient terms into the float arrays SetCameraUniforms uploads.
// Lights beyond kMaxLights are dropped, and the warning comes once, not on each frame.
void GlesRenderBackend::Impl::PrepareLights(const RenderFrame& f) {
    const int count = static_cast<int>(f.lights.size());
    if (count > glsl::kMaxLights && !warnedLights) {
        warnedLights = true;
        Debug::LogWarning("GL: " + std::to_string(count) + " directional lights; the first " +
                          std::to_string(glsl::kMaxLights) + " are drawn");
    }
    lightCount = std::min(count, glsl::kMaxLights);
    // The key light goes first: the shadowed program keeps light 0 apart for its shadow.
    int key = -1;
    // The first light with a shadow strength above 0 becomes the key light. The search covers the
    // lights that are drawn, so a shadow-casting light past the limit casts none.
    for (int i = 0; i < lightCount && key < 0; ++i) {
        if (f.lights[static_cast<std::size_t>(i)].shadowStrength > 0) key = i;
    }
    for (int slot = 0, i = 0; i < lightCount; ++i) {
        // Moves the key light to the front and keeps the others in order. With four lights and key
        // = 2, slots 0 to 3 take lights 2, 0, 1 and 3: those before the key move up by one, those
        // after it stay.
        const int from = key < 0 ? i : (i == 0 ? key : (i <= key ? i - 1 : i));
        const DirectionalLight& light = f.lights[static_cast<std::size_t>(from)];
        const Vector3 dir = light.direction.normalized();
        lightDirections[3 * slot + 0] = dir.x;
        lightDirections[3 * slot + 1] = dir.y;
        lightDirections[3 * slot + 2] = dir.z;
        lightColors[3 * slot + 0] = light.color.r * light.intensity;
        lightColors[3 * slot + 1] = light.color.g * light.intensity;
        lightColors[3 * slot + 2] = light.color.b * light.intensity;
        ++slot;
    }
    // Without a key light this is 0, which makes DrawShadowMap return at once.
    shadowStrength = key < 0 ? 0.0f : f.lights[static_cast<std::size_t>(key)].shadowStrength;
    const Color* colors[] = {&f.ambient, &f.groundAmbient, &f.rimColor};
    float* targets[] = {skyAmbient, groundAmbient, rimColor};
    for (int c = 0; c < 3; ++c) {
        targets[c][0] = colors[c]->r;
        targets[c][1] = colors[c]->g;
        targets[c][2] = colors[c]->b;
    }
    rimPower = f.rimPower;
}

// Uploads the frame's billboard and UI geometry once, for all cameras to draw from; empty streams
// leave the buffers as they are.
void GlesRenderBackend::Impl::UploadStreams(const RenderFrame& f) {
    if (!f.billboardVertices.empty()) {
        billboardGeometry.UploadVertices(f.billboardVertices.data(),
                                         f.billboardVertices.size() * sizeof(BillboardVertex));
        const std::size_t quads = f.billboardVertices.size() / 4;
        if (quads > quadCapacity) {
            // Grows to a power of two, at least 64, so a slowly rising count does not rebuild the
            // indices each frame: 70 quads give room for 128, or 768 indices.
            quadCapacity = std::max<std::size_t>(64, std::bit_ceil(quads));
            quadIndices.resize(quadCapacity * kIndicesPerQuad);
            for (std::size_t q = 0; q < quadCapacity; ++q) {
                const auto v = static_cast<std::uint32_t>(q * 4);
                // Two triangles that share the diagonal from corner 0 to corner 2. Quad 1 starts
                // at vertex 4 and gets 4, 5, 6, 6, 7, 4.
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

// Whether a batch can be drawn with the shared quad indices. Its first vertex must begin a quad,
// because the pattern runs in steps of four from vertex 0, and its last vertex must exist:
// firstVertex 8 with 2 quads needs 16 vertices. The sum is made in size_t, where 32-bit counts
// cannot wrap on a 64-bit build.
bool GlesRenderBackend::Impl::ValidBillboardBatch(const RenderFrame& f,
                                                  const BillboardBatch& b) const {
    return b.quadCount > 0 && b.firstVertex % 4 == 0 &&
           std::size_t{b.firstVertex} + std::size_t{b.quadCount} * 4 <= f.billboardVertices.size();
}

// Renders one frame from start to finish. The lights come before the shadow map, and the map
// before the cameras that sample it.
void GlesRenderBackend::Impl::Draw(const RenderFrame& f) {
    ++frame;
    drawCalls = 0;
    instanceBuffersUsed = 0;
    const GlFunctions& gl = GlFunctions::Get();
    // A frame that states no size takes the screen's.
    const int width = f.screenWidth > 0 ? f.screenWidth : Screen::width();
    const int height = f.screenHeight > 0 ? f.screenHeight : Screen::height();

    // Decides where the cameras draw: the scene target when smoothing is on and the target can be
    // made, otherwise framebuffer 0. SceneTarget changes the framebuffer binding, so the bind
    // comes after it.
    target = edgeSmoothing && SceneTarget(width, height) ? sceneFramebuffer : 0;
    gl.BindFramebuffer(GL_FRAMEBUFFER, target);
    ResetState();
    // The clear has to reach the whole surface, as the cameras' rects may not cover it and a
    // camera may ask for no clear of its own.
    gl.Disable(GL_SCISSOR_TEST);
    gl.Viewport(0, 0, width, height);
    gl.ClearColor(0, 0, 0, 1);
    gl.ClearDepthf(1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    PrepareLights(f);
    UploadStreams(f);
    DrawShadowMap(f);
    // DrawShadowMap leaves its own viewport behind when it renders.
    gl.Viewport(0, 0, width, height);
    gl.Enable(GL_SCISSOR_TEST);
    for (const CameraView& camera : f.cameras)
        DrawCamera(f, camera);
    if (target != 0) Smooth(width, height);

    const PixelRect screen{0, 0, width, height};
    gl.Viewport(0, 0, width, height);
    // Overlay UI lies over the scene whatever its depth. Framebuffer 0 is bound here in either
    // case: Smooth binds it, and without smoothing it was the target all along.
    gl.Disable(GL_DEPTH_TEST);
    Matrix4x4 pixels =
        Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    // Overlay vertices may carry any z (the canvas plane); it plays no part on screen.
    pixels.m22 = 0;
    pixels.m23 = 0;
    DrawUI(f, false, pixels, screen);

    // Leaves no scissor or vertex array behind for whatever uses the context next.
    gl.Disable(GL_SCISSOR_TEST);
    gl.BindVertexArray(0);
    // Once: a driver that rejects a call keeps rejecting it every frame.
    if (const GLenum error = gl.GetError(); error != GL_NO_ERROR && !reportedError) {
        reportedError = true;
        Debug::LogError("GL: drawing a frame raised error " + std::to_string(error));
    }
    // The cache lookups are given the same frame number, which gives Evict a common clock to
    // measure age by.
    if (frame % kEvictionInterval == 0) {
        meshes.Evict(frame, kEvictAfterFrames);
        textures.Evict(frame, kEvictAfterFrames);
    }
}

// Draws what one camera sees: it clears, sets the camera's uniforms, sorts, draws the opaque
// groups, then the transparent items and last the world-space UI. A camera whose rect rounds to
// nothing is skipped.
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
        // The camera before may have ended with depth writes off, and glClear would then leave the
        // old depth in place.
        SetDepthMask(true);
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear != 0) gl.Clear(clear);

    const Matrix4x4 viewProjection = camera.projection * camera.view;
    const Floats16 vp(viewProjection);
    // The inverse view matrix takes the view-space origin to the camera's place in the world.
    const Vector3 eye = camera.view.inverse().MultiplyPoint3x4(Vector3::zero);
    // Uniform values belong to a program, so each one gets this camera's matrix before any of them
    // draws; one left out would draw with the previous camera's.
    for (int two = 0; two < 2; ++two) {
        UseProgram(lit[two]);
        SetCameraUniforms(litUniforms[two], vp.v, eye);
        UseProgram(litPlain[two]);
        SetCameraUniforms(litPlainUniforms[two], vp.v, eye);
        // The shadowed programs are used only while shadowsOn is set, so otherwise they can keep
        // old values.
        if (shadowsOn) {
            UseProgram(litShadowed[two]);
            SetCameraUniforms(shadowedUniforms[two], vp.v, eye);
        }
    }
    UseProgram(unlit);
    gl.UniformMatrix4fv(unlitUniforms.viewProjection, 1, GL_FALSE, vp.v);
    UseProgram(unlitPlain);
    gl.UniformMatrix4fv(unlitPlainUniforms.viewProjection, 1, GL_FALSE, vp.v);
    UseProgram(billboard);
    gl.UniformMatrix4fv(billboardViewProjection, 1, GL_FALSE, vp.v);

    opaque.clear();
    transparent.clear();
    for (std::size_t i = 0; i < f.meshes.size(); ++i) {
        const MeshDraw& d = f.meshes[i];
        if (!d.mesh || (d.layerMask & camera.cullingMask) == 0) continue;
        // Distance is measured at the centre of the mesh's bounds, so a large mesh sorts by its
        // middle and not by its nearest point.
        const float depth =
            ViewDepth(camera.view, d.model.MultiplyPoint3x4(d.mesh->bounds().center));
        const SortItem item{depth, d.sortingOrder, static_cast<std::uint32_t>(i), false};
        (d.surface.blend == BlendMode::Opaque ? opaque : transparent).push_back(item);
    }
    for (std::size_t i = 0; i < f.billboards.size(); ++i) {
        const BillboardBatch& b = f.billboards[i];
        if ((b.layerMask & camera.cullingMask) == 0 || !ValidBillboardBatch(f, b)) continue;
        // A batch is sorted as a whole, by the average position of its vertices.
        // ValidBillboardBatch has already ruled out a count of 0, so the division is sound.
        Vector3 sum = Vector3::zero;
        const std::uint32_t count = b.quadCount * 4;
        for (std::uint32_t v = 0; v < count; ++v)
            sum += f.billboardVertices[b.firstVertex + v].position;
        const float depth = ViewDepth(camera.view, sum / static_cast<float>(count));
        transparent.push_back({depth, 0, static_cast<std::uint32_t>(i), true});
    }
    // Nearest first, so that the depth test can reject hidden pixels before they are shaded. The
    // index breaks ties, because std::sort doesn't keep equal items in order and their order could
    // otherwise change between frames.
    std::sort(opaque.begin(), opaque.end(), [](const SortItem& a, const SortItem& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.index < b.index;
    });
    // Farthest first, as blending needs what lies behind to be there already. Depth counts before
    // sortingOrder: an item at depth 5 with order 10 is drawn before one at depth 4 with order 0,
    // and the order decides only at equal depth. After that, meshes go before billboards.
    std::sort(transparent.begin(), transparent.end(), [](const SortItem& a, const SortItem& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.billboard != b.billboard) return !a.billboard;
        return a.index < b.index;
    });

    // Must come before the transparent instances are added, since it clears `instances` and writes
    // the opaque ones from the start.
    GroupOpaque(f, false);
    transparentInstance.clear();
    for (const SortItem& item : transparent) {
        // With 10 opaque instances, a list of mesh, billboard, mesh records 10, 11, 11: the
        // billboard adds no instance, so the next mesh takes the number it was given.
        transparentInstance.push_back(static_cast<std::uint32_t>(instances.size()));
        if (!item.billboard) AddInstance(f.meshes[item.index]);
    }

    // The overlay UI and the smoothing pass turn the depth test off, so each camera turns it on.
    gl.Enable(GL_DEPTH_TEST);
    for (const DrawGroup& g : groups)
        DrawInstanced(f.meshes[g.first], g.firstInstance, g.count);
    // Neighbours in the back-to-front order that share mesh and surface (the blob shadows of a
    // crowd) are one instanced draw: instances are drawn in order, so the blend is the same.
    for (std::size_t t = 0; t < transparent.size();) {
        // A billboard batch is drawn by itself and ends a run of meshes, because drawing past it
        // would break the order.
        const SortItem& item = transparent[t];
        if (item.billboard) {
            DrawBillboards(f.billboards[item.index]);
            ++t;
            continue;
        }
        const MeshDraw& d = f.meshes[item.index];
        std::size_t end = t + 1;
        while (end < transparent.size() && !transparent[end].billboard) {
            const MeshDraw& next = f.meshes[transparent[end].index];
            // The run stops at the first draw that differs, even if a later one would match. For
            // surfaces A, A, B, A this makes three draws, of 2, 1 and 1 instances.
            if (next.surface.blend != d.surface.blend || !SameBatch(d, next)) break;
            ++end;
        }
        DrawInstanced(d, transparentInstance[t], static_cast<std::uint32_t>(end - t));
        t = end;
    }
    // Comes after the transparent items, with the depth test still on, so opaque geometry in front
    // hides it.
    DrawUI(f, true, viewProjection, viewport);
}

// Uploads the values that stay the same for all of a camera's draws. The program `u` was looked up
// in must be the current one.
void GlesRenderBackend::Impl::SetCameraUniforms(const MeshUniforms& u, const float* vp,
                                                const Vector3& cameraPosition) {
    const GlFunctions& gl = GlFunctions::Get();
    gl.UniformMatrix4fv(u.viewProjection, 1, GL_FALSE, vp);
    gl.Uniform3fv(u.skyAmbient, 1, skyAmbient);
    gl.Uniform3fv(u.groundAmbient, 1, groundAmbient);
    gl.Uniform3fv(u.rimColor, 1, rimColor);
    gl.Uniform1f(u.rimPower, rimPower);
    const float eye[3] = {cameraPosition.x, cameraPosition.y, cameraPosition.z};
    gl.Uniform3fv(u.cameraPosition, 1, eye);
    gl.Uniform1i(u.lightCount, lightCount);
    // With no lights the arrays are skipped; the count of 0 has already been sent.
    if (lightCount > 0) {
        gl.Uniform3fv(u.lightDirection, lightCount, lightDirections);
        gl.Uniform3fv(u.lightColor, lightCount, lightColors);
    }
    if (u.shadowMatrix >= 0) {
        gl.UniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, shadowMatrix);
        // 0.894 and 0.447 are the cosine and sine of that angle, so the offset stays 1.5 texels
        // long: about 1.34 along one axis and 0.67 along the other.
        const float spread = kShadowSpreadTexels / static_cast<float>(kShadowMapSize);
        // A square turned by about 27 degrees, so the taps never line up with the texel grid.
        gl.Uniform2f(u.shadowSpread, spread * 0.894f, spread * 0.447f);
        gl.Uniform1f(u.shadowStrength, shadowStrength);
    }
}

// Groups the opaque items (already front to back) into `groups`, and writes their instances in
// group order. With `castersOnly`, the shadow pass's grouping: casters by mesh alone.
void GlesRenderBackend::Impl::GroupOpaque(const RenderFrame& f, bool castersOnly) {
    groups.clear();
    instances.clear();
    nextInGroup.resize(f.meshes.size());
    for (const SortItem& item : opaque) {
        const MeshDraw& d = f.meshes[item.index];
        if (castersOnly && !d.surface.castShadows) continue;
        DrawGroup* group = nullptr;
        // A linear search, so the cost grows with draws times groups. Comparing with the first
        // member is enough, since members joined by matching it.
        for (DrawGroup& g : groups) {
            const MeshDraw& other = f.meshes[g.first];
            if (castersOnly ? other.mesh == d.mesh : SameBatch(other, d)) {
                group = &g;
                break;
            }
        }
        if (group) {
            // Appends to the tail, which keeps the members nearest first. If meshes 4, 7 and 2
            // come up and 4 and 2 match, the first group runs 4, 2 (nextInGroup[4] = 2) and the
            // second holds 7.
            nextInGroup[group->last] = item.index;
            group->last = item.index;
            ++group->count;
        } else {
            groups.push_back({item.index, item.index, 1, 0});
        }
    }
    // Lays the members of each group side by side, as an instanced draw reads one unbroken run. In
    // that example `instances` holds 4, 2, 7, and the groups start at 0 and 2.
    for (DrawGroup& g : groups) {
        g.firstInstance = static_cast<std::uint32_t>(instances.size());
        std::uint32_t index = g.first;
        for (std::uint32_t n = 0; n < g.count; ++n, index = nextInGroup[index])
            AddInstance(f.meshes[index]);
    }
}

// Appends one record to `instances`. Its position there is what callers keep, so records must be
// added in the order they are to be drawn.
void GlesRenderBackend::Impl::AddInstance(const MeshDraw& d) {
    InstanceRecord& r = instances.emplace_back();
    for (int i = 0; i < 16; ++i)
        r.model[i] = d.model[i];
    const SurfaceParams& s = d.surface;
    const float tint[4] = {s.color.r, s.color.g, s.color.b, s.color.a};
    // The fourth component only fills the attribute up to four floats.
    const float emission[4] = {s.emission.r, s.emission.g, s.emission.b, 0};
    std::copy(std::begin(tint), std::end(tint), r.tint);
    std::copy(std::begin(emission), std::end(emission), r.emission);
}

// Copies a run of instances into a buffer of its own and points the bound vertex array's instance
// attributes at it. The mesh's vertex array must be bound first, because glVertexAttribPointer
// stores the pointer, and the array buffer bound at that moment, in it.
void GlesRenderBackend::Impl::BindInstances(std::uint32_t firstInstance, std::uint32_t count) {
    const GlFunctions& gl = GlFunctions::Get();
    // Buffers are made on demand and reused in later frames.
    if (instanceBuffersUsed == instanceBuffers.size()) {
        GLuint name = 0;
        gl.GenBuffers(1, &name);
        instanceBuffers.push_back(name);
    }
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffers[instanceBuffersUsed++]);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(InstanceRecord)),
                  instances.data() + firstInstance, GL_STREAM_DRAW);
    constexpr std::size_t base = 0;
    constexpr GLuint a = GlMeshCache::kFirstInstanceAttribute;
    // A mat4 attribute takes four slots, one per column of four floats, at byte offsets 0, 16, 32
    // and 48. The tint and the emission take the two slots after it.
    for (GLuint column = 0; column < 4; ++column)
        gl.VertexAttribPointer(
            a + column, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
            ByteOffset(base + offsetof(InstanceRecord, model) + column * 4 * sizeof(float)));
    gl.VertexAttribPointer(a + 4, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                           ByteOffset(base + offsetof(InstanceRecord, tint)));
    gl.VertexAttribPointer(a + 5, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                           ByteOffset(base + offsetof(InstanceRecord, emission)));
}

// Draws `count` instances of d's mesh, starting at `firstInstance`. Surface settings are taken
// from `d` alone, so the caller must have checked with SameBatch that the rest agree.
void GlesRenderBackend::Impl::DrawInstanced(const MeshDraw& d, std::uint32_t firstInstance,
                                            std::uint32_t count) {
    const GlMeshCache::GpuMesh* gpu = meshes.Get(*d.mesh, frame);
    // A mesh the cache has no GPU copy for is left out of the frame.
    if (!gpu) return;
    const GlFunctions& gl = GlFunctions::Get();
    const SurfaceParams& s = d.surface;
    // Shadows need a lit surface that wants them and a map rendered this frame; without a map the
    // surface falls back to the plain lit programs.
    const bool shadowed = s.lit && s.receiveShadows && shadowsOn;
    const bool textured = s.texture != nullptr;
    // Two-sided surfaces use the second of each pair. Unlit programs have no pair, and for them
    // the cull state alone makes the difference.
    const int two = s.cullBack ? 0 : 1;
    const GlProgram& program = shadowed ? litShadowed[two]
                               : s.lit  ? (textured ? lit[two] : litPlain[two])
                                        : (textured ? unlit : unlitPlain);
    const MeshUniforms& u = shadowed ? shadowedUniforms[two]
                            : s.lit  ? (textured ? litUniforms[two] : litPlainUniforms[two])
                                     : (textured ? unlitUniforms : unlitPlainUniforms);
    UseProgram(program);
    const float st[4] = {s.textureST.x, s.textureST.y, s.textureST.z, s.textureST.w};
    gl.Uniform4fv(u.textureST, 1, st);
    gl.Uniform1f(u.vertexColors, s.vertexColors ? 1.0f : 0.0f);
    // The shadowed program samples a texture even when the surface has none, so the cache is asked
    // for one in that case too. It goes to unit 0, which the other code leaves active.
    if (textured || shadowed) gl.BindTexture(GL_TEXTURE_2D, textures.Get(s.texture, frame));
    SetBlend(s.blend);
    // For transparent surfaces this is usually what keeps them from hiding each other, so it
    // follows the surface and not the pass.
    SetDepthMask(s.depthWrite);
    SetCull(s.cullBack);
    // A mirroring transform turns the winding over.
    SetFrontFaceClockwise(Determinant3x3(d.model) < 0);
    gl.BindVertexArray(gpu->vao);
    BindInstances(firstInstance, count);
    gl.DrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                             static_cast<GLsizei>(count));
    ++drawCalls;
}

// The key light's shadow map, fitted around what casts shadows: seen along the light, a shadow
// falls straight behind its caster, so the casters' outline across the light is all the map
// needs to cover; its depth reaches back to the farthest receiver. The map's outermost texels
// stay cleared, so receivers beyond the casters read as lit.
void GlesRenderBackend::Impl::DrawShadowMap(const RenderFrame& f) {
    // Cleared first, so that each early return below leaves the frame without shadows.
    shadowsOn = false;
    if (shadowStrength <= 0) return;
    // PrepareLights put the key light in slot 0 and normalised its direction, so this is a unit
    // vector along the light's travel.
    const Vector3 forward(lightDirections[0], lightDirections[1], lightDirections[2]);
    // The cross product with `up` vanishes when the light points straight up or down, so a light
    // within about 8 degrees of vertical uses `right` as its helper.
    const Vector3 up = std::fabs(forward.y) < 0.99f ? Vector3::up : Vector3::right;
    const Vector3 side = Vector3::Cross(forward, up).normalized();
    const Vector3 top = Vector3::Cross(side, forward);

    // Collects the casters in `opaque`, which DrawCamera refills later, and measures them in the
    // light's axes. Layers and cameras play no part here, as one map serves all cameras.
    opaque.clear();
    Vector3 lo(INFINITY, INFINITY, INFINITY), hi(-INFINITY, -INFINITY, -INFINITY);
    float farthest = -INFINITY;
    for (std::size_t i = 0; i < f.meshes.size(); ++i) {
        const MeshDraw& d = f.meshes[i];
        if (!d.mesh || d.surface.blend != BlendMode::Opaque) continue;
        const Bounds& b = d.mesh->bounds();
        for (int c = 0; c < 8; ++c) {
            // The bits of `c` choose minimum or maximum on each axis, which goes through the eight
            // corners: c = 5 takes the largest x, the smallest y and the largest z.
            const Vector3 local(c & 1 ? b.max().x : b.min().x, c & 2 ? b.max().y : b.min().y,
                                c & 4 ? b.max().z : b.min().z);
            const Vector3 p = d.model.MultiplyPoint3x4(local);
            const Vector3 l(Vector3::Dot(p, side), Vector3::Dot(p, top), Vector3::Dot(p, forward));
            // Taken before the caster test, so objects that only receive shadows still extend the
            // depth range.
            farthest = std::max(farthest, l.z);
            if (!d.surface.castShadows) continue;
            lo = Vector3::Min(lo, l);
            hi = Vector3::Max(hi, l);
        }
        if (d.surface.castShadows) {
            const float depth = Vector3::Dot(d.model.MultiplyPoint3x4(b.center), forward);
            opaque.push_back({depth, 0, static_cast<std::uint32_t>(i), false});
        }
    }
    // Without casters, or with an outline that has no width or height, the projection would divide
    // by zero. Writing the tests as !(a > b) also turns away NaN.
    if (opaque.empty() || !(hi.x > lo.x) || !(hi.y > lo.y)) return;
    // Room for the taps' spread at the edge of the outline.
    const float pad = 0.02f * std::max(hi.x - lo.x, hi.y - lo.y);
    // A pure rotation: the light has no position, so distances along it are measured from the
    // world's origin. The third row is negated because view space looks down -Z.
    Matrix4x4 view = Matrix4x4::identity;
    view.m00 = side.x, view.m01 = side.y, view.m02 = side.z;
    view.m10 = top.x, view.m11 = top.y, view.m12 = top.z;
    view.m20 = -forward.x, view.m21 = -forward.y, view.m22 = -forward.z;
    // The near and far planes leave one unit to spare: casters from 3 on and receivers up to 20
    // give a range of 2 to 21.
    const Matrix4x4 projection = Matrix4x4::Ortho(lo.x - pad, hi.x + pad, lo.y - pad, hi.y + pad,
                                                  lo.z - 1.0f, farthest + 1.0f);
    const Matrix4x4 lightViewProjection = projection * view;
    // Clip space to the inner texels of the map, depth to 0..1 minus the bias.
    const float inner = static_cast<float>(kShadowMapSize - 2) / kShadowMapSize;
    const float border = 1.0f / kShadowMapSize;
    Matrix4x4 toMap = Matrix4x4::identity;
    // Matches the viewport used for drawing, which leaves one texel free on each side: clip -1
    // lands on 1/1024 and clip 1 on 1023/1024. Changing one without the other would shift the
    // shadows.
    toMap.m00 = 0.5f * inner, toMap.m03 = 0.5f * inner + border;
    toMap.m11 = 0.5f * inner, toMap.m13 = 0.5f * inner + border;
    toMap.m22 = 0.5f, toMap.m23 = 0.5f - kShadowDepthBias;
    const Floats16 sampling(toMap * lightViewProjection);
    std::copy(std::begin(sampling.v), std::end(sampling.v), shadowMatrix);

    // Nearest to the light first, so later casters behind them fail the depth test early.
    std::sort(opaque.begin(), opaque.end(), [](const SortItem& a, const SortItem& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.index < b.index;
    });
    // Casters of one mesh can share a draw whatever their surface or mirroring, as this pass
    // writes depth alone and culls nothing.
    GroupOpaque(f, true);

    const GlFunctions& gl = GlFunctions::Get();
    gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    gl.Disable(GL_SCISSOR_TEST);
    gl.Viewport(0, 0, kShadowMapSize, kShadowMapSize);
    SetDepthMask(true);
    // 1 is the farthest depth, so a texel no caster covers compares as lit.
    gl.ClearDepthf(1);
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    // Keeps the casters off the outermost ring of texels. With edge clamping, a lookup beyond the
    // map then reads that cleared ring.
    gl.Viewport(1, 1, kShadowMapSize - 2, kShadowMapSize - 2);
    gl.Enable(GL_DEPTH_TEST);
    gl.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more for surfaces at a steep angle to it, where
    // one texel spans a wider range of depth.
    gl.PolygonOffset(2.0f, 4.0f);
    SetBlend(BlendMode::Opaque);
    // Both sides: open meshes and thin walls still cast.
    SetCull(false);
    UseProgram(shadow);
    gl.UniformMatrix4fv(shadowViewProjection, 1, GL_FALSE, Floats16(lightViewProjection).v);
    for (const DrawGroup& g : groups) {
        const GlMeshCache::GpuMesh* gpu = meshes.Get(*f.meshes[g.first].mesh, frame);
        if (!gpu) continue;
        gl.BindVertexArray(gpu->vao);
        BindInstances(g.firstInstance, g.count);
        gl.DrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                                 static_cast<GLsizei>(g.count));
        ++drawCalls;
    }
    // The offset and the colour mask have no record to correct them before the next frame, so they
    // are put back here; otherwise the cameras would draw no colour.
    gl.Disable(GL_POLYGON_OFFSET_FILL);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.BindFramebuffer(GL_FRAMEBUFFER, target);
    // The map stays on unit 1 for the rest of the frame. Unit 0 is made active again, as the other
    // texture binds go to whichever unit is active.
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, shadowTexture);
    gl.ActiveTexture(GL_TEXTURE0);
    // Set last, once the map and its matrix are complete.
    shadowsOn = true;
}

// Draws one batch of camera-facing quads from the shared vertex buffer. The caller has checked it
// with ValidBillboardBatch.
void GlesRenderBackend::Impl::DrawBillboards(const BillboardBatch& b) {
    const GlFunctions& gl = GlFunctions::Get();
    UseProgram(billboard);
    gl.BindTexture(GL_TEXTURE_2D, textures.Get(b.texture, frame));
    SetBlend(b.blend);
    // The quads are tested against the scene's depth but write none, so overlapping ones don't cut
    // holes in each other.
    SetDepthMask(false);
    SetCull(false);
    billboardGeometry.Bind();
    // Turns the first vertex into its place in the index pattern: vertex 8 begins quad 2, whose
    // indices start at 12, or byte 48.
    const std::size_t firstIndex = std::size_t{b.firstVertex} / 4 * kIndicesPerQuad;
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * kIndicesPerQuad),
                    GL_UNSIGNED_INT, ByteOffset(firstIndex * sizeof(std::uint32_t)));
    ++drawCalls;
}

// Draws either the world-space or the overlay batches, in the frame's order and without sorting,
// so later batches cover earlier ones. The caller sets the depth test and turns the scissor test
// on; `bounds` limits what may be touched.
void GlesRenderBackend::Impl::DrawUI(const RenderFrame& f, bool worldSpace, const Matrix4x4& matrix,
                                     const PixelRect& bounds) {
    const GlFunctions& gl = GlFunctions::Get();
    bool prepared = false;
    for (const UIBatch& batch : f.uiBatches) {
        if (batch.worldSpace != worldSpace || batch.indexCount == 0) continue;
        // A batch that reaches past the uploaded indices is skipped, as GL would read beyond the
        // buffer.
        if (std::size_t{batch.firstIndex} + batch.indexCount > f.uiIndices.size()) continue;
        // The clip rect is cut to the bounds, so a world-space batch can't draw outside its
        // camera's part of the screen.
        const PixelRect clip = batch.clip ? Intersect(bounds, ToPixels(batch.clipRect)) : bounds;
        if (clip.empty()) continue;
        // State is set at the first batch that is really drawn, so a pass with nothing visible
        // makes no GL calls. The batches share it, and nothing in the loop changes it.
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
    // Undoes the last batch's clip, so the caller gets back the scissor of its whole area.
    if (prepared) gl.Scissor(bounds.x, bounds.y, bounds.width, bounds.height);
}

// Null, with the reason logged, when the GL functions, a shader or a framebuffer fails. A
// half-built Impl is destroyed on the way out and frees what it had made.
std::unique_ptr<GlesRenderBackend> GlesRenderBackend::Create() {
    auto impl = std::make_unique<Impl>();
    impl->edgeSmoothing = GlFunctions::edgeSmoothingWanted();
    if (!impl->Init()) {
        Debug::LogError("GL: the renderer could not start");
        return nullptr;
    }
    return std::unique_ptr<GlesRenderBackend>(new GlesRenderBackend(std::move(impl)));
}

GlesRenderBackend::GlesRenderBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which this file alone
// contains.
GlesRenderBackend::~GlesRenderBackend() = default;

// Turning it off frees the scene target at once, which makes GL calls, so the context must be
// current. Turning it on creates nothing until the next Draw.
void GlesRenderBackend::SetEdgeSmoothing(bool on) {
    impl_->edgeSmoothing = on;
    if (!on) impl_->ReleaseSceneTarget();
}

bool GlesRenderBackend::edgeSmoothing() const {
    return impl_->edgeSmoothing;
}

void GlesRenderBackend::Draw(const RenderFrame& frame) {
    impl_->Draw(frame);
    // Copied after the frame is done; the count includes the shadow map's draws and the smoothing
    // pass, not just the cameras' and the UI's.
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
