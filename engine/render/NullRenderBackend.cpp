/*
 * Counts calls by walking the frame's lists once per camera, then the overlay UI once however many
 * cameras there are: two cameras that both render three meshes, plus one overlay batch, give 2 * 3
 * + 1 = 7.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/RenderFrame.h"

namespace engine {

void NullRenderBackend::Draw(const RenderFrame& frame) {
    int calls = 0;
    for (const CameraView& camera : frame.cameras) {
        for (const MeshDraw& m : frame.meshes) {
            if (m.layerMask & camera.cullingMask) ++calls;
        }
        for (const BillboardBatch& b : frame.billboards) {
            if (b.quadCount > 0 && (b.layerMask & camera.cullingMask)) ++calls;
        }
        for (const UIBatch& u : frame.uiBatches) {
            if (u.worldSpace && u.indexCount > 0) ++calls;
        }
    }
    for (const UIBatch& u : frame.uiBatches) {
        if (!u.worldSpace && u.indexCount > 0) ++calls;
    }
    // Holds the last frame's count, while framesDrawn_ keeps adding up.
    drawCalls_ = calls;
    ++framesDrawn_;
}

}  // namespace engine
