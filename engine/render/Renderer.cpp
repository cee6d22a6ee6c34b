/*
 * Keeps a renderer's materials, its registration and the surface values its draws use. materials_
 * and ownCopy_ run in parallel, one flag per slot, and must change size together. The shared
 * setters clear the flags, and material() and materials() copy only slots that are unflagged or
 * null. An empty slot resolves to the default material.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/internal/RuntimeAccess.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

std::shared_ptr<Material> CopyOf(const Material& source) {
    auto copy = std::make_shared<Material>(source);
    copy->SetName(source.name() + " (Instance)");
    return copy;
}

}  // namespace

Renderer::Renderer() = default;

void Renderer::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before Refresh, so isEnabledSelf() already gives the new value during that call.
    enabled_ = enabled;
    detail::RuntimeAccess::Refresh(Runtime::Current(), *this);
}

void Renderer::OnEnable() {
    // The mask is brought up to date before the render system can test it.
    OnLayerChanged();
    RenderSystem::Get().Register(*this);
}

void Renderer::OnDisable() {
    visible_ = false;
    // RenderSystem::Get() would add a system just to leave it, so both lookups here accept
    // absence.
    if (Runtime* rt = Runtime::TryCurrent()) {
        if (RenderSystem* rs = rt->GetSystem<RenderSystem>()) rs->Unregister(*this);
    }
}

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    // A static null gives the returned reference something lasting to point to.
    static const std::shared_ptr<Material> none;
    return materials_.empty() ? none : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        ownCopy_.push_back(false);
        return;
    }
    materials_.front() = std::move(material);
    ownCopy_.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownCopy_.assign(materials_.size(), false);
}

const std::shared_ptr<Material>& Renderer::material() {
    if (materials_.empty()) {
        materials_.push_back(nullptr);
        ownCopy_.push_back(false);
    }
    // The null check matters after SetMaterial(nullptr), which leaves the slot flagged as own but
    // empty.
    if (!ownCopy_.front() || !materials_.front()) {
        materials_.front() = CopyOf(MaterialAt(0));
        ownCopy_.front() = true;
    }
    return materials_.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // SetSharedMaterial has made sure that slot 0 exists and cleared its flag.
    ownCopy_.front() = true;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    // Creates the first slot, so the result is never empty.
    if (materials_.empty()) material();
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        if (ownCopy_[i] && materials_[i]) continue;
        materials_[i] = CopyOf(MaterialAt(i));
        ownCopy_[i] = true;
    }
    return materials_;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
    block = block_;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    block_ = block;
}

const Material& Renderer::MaterialAt(std::size_t slot) const {
    if (slot < materials_.size() && materials_[slot]) return *materials_[slot];
    return *Material::defaultMaterial();
}

void Renderer::ResolveSurface(std::size_t slot, SurfaceParams& out) const {
    const Material& m = MaterialAt(slot);
    m.shader().Resolve(m, block_.isEmpty() ? nullptr : &block_, out);
    // Written after Resolve so that the renderer's own shadow switches win.
    out.castShadows = castShadows_;
    out.receiveShadows = receiveShadows_;
}

void Renderer::OnLayerChanged() {
    // Masking with 31 keeps the shift within 32 bits: layer 5 gives 32, and layer 33 wraps to
    // layer 1, giving 2.
    layerMask_ = 1u << (static_cast<unsigned>(gameObject().layer()) & 31u);
}

}  // namespace engine
