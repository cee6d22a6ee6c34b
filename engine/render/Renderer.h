#pragma once
// The base of everything the render system draws from the scene: mesh, sprite and particle
// renderers and blob shadows. A renderer has an enabled switch of its own, a list of materials
// (the first one is `sharedMaterial`) and an optional property block laid over them. While it is
// enabled on an active object it is registered with the render system, which asks it once a
// frame for its draws; disabled or inactive ones cost nothing.
//
// `sharedMaterial` is the material as assigned, possibly shared with other renderers.
// `material()` gives this renderer its own copy on first use and keeps it, so changing it leaves
// the shared one alone; assigning a shared material again drops the copy.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Material;
class RenderGather;
struct SurfaceParams;

class Renderer : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isEnabledSelf() const override { return enabled_; }

    // Null when the renderer has no material; it then draws with the default one.
    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of its first material, made on first use (from the default
    // material when there is none) and kept.
    const std::shared_ptr<Material>& material();
    // Takes `material` as this renderer's own, without copying it.
    void SetMaterial(std::shared_ptr<Material> material);
    // Whether the first material is this renderer's own (made by material() or given by
    // SetMaterial): what an effect that swaps materials for a moment must know to give it back
    // the same way, so that whoever holds the instance keeps changing what is drawn.
    bool hasOwnMaterial() const { return !ownCopy_.empty() && ownCopy_.front(); }
    // Own copies of every material, made where missing.
    const std::vector<std::shared_ptr<Material>>& materials();

    // Fills `block` with the values this renderer was given (clears it when there are none).
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    // Keeps a copy; an empty block removes the overrides.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    bool HasPropertyBlock() const { return !block_.isEmpty(); }

    // The world-space box around what the renderer draws.
    virtual Bounds bounds() const = 0;
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Whether its opaque draws cast into the key light's shadow map, and whether its lit draws
    // are darkened by it. A floor that nothing stands under need not cast.
    bool castShadows() const { return castShadows_; }
    void SetCastShadows(bool cast) { castShadows_ = cast; }
    bool receiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }
    // Whether the last rendered frame drew it for some camera.
    bool isVisible() const { return visible_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;

protected:
    Renderer();

    friend class RenderSystem;
    // Appends this frame's draws; called by the render system for enabled renderers whose layer
    // some camera renders.
    virtual void Gather(RenderGather& gather) = 0;
    // The material of a slot (the default one when empty) resolved with the property block.
    const Material& MaterialAt(std::size_t slot) const;
    void ResolveSurface(std::size_t slot, SurfaceParams& out) const;
    // Kept on the renderer: the render system reads it for every renderer each frame, and going
    // to the game object for it cost a cache miss per renderer.
    std::uint32_t layerMask() const { return layerMask_; }

private:
    bool enabled_ = true;
    bool visible_ = false;
    int sortingOrder_ = 0;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    std::uint32_t layerMask_ = 1u;
    int registration_ = -1;  // index in the render system's list while registered
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> ownCopy_;  // per slot: a copy made by material() or given by SetMaterial
    MaterialPropertyBlock block_;
};

}  // namespace engine
