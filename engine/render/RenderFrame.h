#pragma once
// What one frame draws, gathered from the scene by the render system and handed to a backend:
// the GL backend draws it, the null backend only keeps it (tests read it to see what a player
// would see). Everything is resolved to plain values here, so a backend knows nothing of
// components, materials or canvases. The vectors are cleared, not freed, between frames.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class Mesh;
class Texture2D;

enum class BlendMode : std::uint8_t { Opaque, AlphaBlend, Additive };

// A material reduced to what the built-in shading needs.
struct SurfaceParams {
    Color color = Color::white;
    const Texture2D* texture = nullptr;  // null: white
    Vector4 textureST{1, 1, 0, 0};       // scale xy, offset zw
    Color emission = Color::black;       // added after lighting, alpha unused
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;
    bool vertexColors = true;  // multiply by the mesh's colours when it has them
    bool depthWrite = true;
    bool cullBack = true;
    // Opaque draws cast into the key light's shadow map; lit draws receive it.
    bool castShadows = true;
    bool receiveShadows = true;
};

struct MeshDraw {
    const Mesh* mesh = nullptr;
    Matrix4x4 model;
    SurfaceParams surface;
    int sortingOrder = 0;         // transparent draws go back to front, then by this
    std::uint32_t layerMask = 1;  // 1 << gameObject layer, against the camera's culling mask
};

// Camera-facing quads (particles, blob shadows lie flat and are meshes instead) in world space:
// four vertices per quad, already expanded, drawn without lighting.
struct BillboardVertex {
    Vector3 position;
    Vector2 uv;
    Color32 color;
};
struct BillboardBatch {
    const Texture2D* texture = nullptr;
    BlendMode blend = BlendMode::AlphaBlend;
    std::uint32_t firstVertex = 0;  // into RenderFrame::billboardVertices, a multiple of 4
    std::uint32_t quadCount = 0;
    std::uint32_t layerMask = 1;
};

struct UIVertex {
    Vector3 position;  // screen pixels (overlay, origin bottom-left) or world units (world space)
    Color32 color;
    Vector2 uv;
};
struct UIBatch {
    const Texture2D* texture = nullptr;
    std::uint32_t firstIndex = 0;  // into RenderFrame::uiIndices
    std::uint32_t indexCount = 0;
    // Glyphs from a signed-distance atlas: coverage comes from the alpha channel around 0.5.
    bool distanceField = false;
    // World-space canvases are drawn by every camera after its scene; overlay batches last of all.
    bool worldSpace = false;
    bool clip = false;
    Rect clipRect;  // screen pixels, when `clip`
};

struct DirectionalLight {
    Vector3 direction{0, -1, 0};  // towards which the light shines, normalised
    Color color = Color::white;
    float intensity = 1;
    // How much of this light its shadows take away: 0 casts none, 1 leaves only the ambient
    // and the other lights. The first light that casts shadows is the frame's key light.
    float shadowStrength = 0;
};

struct CameraView {
    Matrix4x4 view;        // world to camera
    Matrix4x4 projection;  // camera to clip space (GL conventions, depth -1..1)
    Rect pixelRect;        // viewport in screen pixels
    bool clearColor = true;
    bool clearDepth = true;
    Color background = Color::black;
    std::uint32_t cullingMask = ~0u;
    float depth = 0;
};

struct RenderFrame {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<CameraView> cameras;  // in drawing order (ascending depth)
    // Hemisphere ambient: surfaces facing up get `ambient`, facing down `groundAmbient`, and
    // the mix between; the same colour twice is a flat ambient.
    Color ambient{0.35f, 0.35f, 0.4f, 1};
    Color groundAmbient{0.35f, 0.35f, 0.4f, 1};
    // Light added where a lit surface turns away from the camera, so silhouettes separate from
    // what lies behind them; black adds none. The power narrows it to the very edge.
    Color rimColor = Color::black;
    float rimPower = 3;
    std::vector<DirectionalLight> lights;
    std::vector<MeshDraw> meshes;
    std::vector<BillboardVertex> billboardVertices;
    std::vector<BillboardBatch> billboards;
    std::vector<UIVertex> uiVertices;
    std::vector<std::uint32_t> uiIndices;
    std::vector<UIBatch> uiBatches;  // in drawing order

    void Clear() {
        cameras.clear();
        lights.clear();
        meshes.clear();
        billboardVertices.clear();
        billboards.clear();
        uiVertices.clear();
        uiIndices.clear();
        uiBatches.clear();
    }
};

}  // namespace engine
