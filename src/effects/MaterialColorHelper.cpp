/*
 * Colour writes go through Prepare, which settles on a target at first use and keeps it, so later
 * changes to `material` or isShared do not redirect them. While no material is set, writes do
 * nothing and the choice stays open.
 */
#include "src/effects/MaterialColorHelper.h"

namespace Quillmere {

engine::Material* MaterialColorHelper::Prepare() {
    if (!material_ && material) {
        material_ = isShared ? material : std::make_shared<engine::Material>(*material);
    }
    return material_.get();
}

void MaterialColorHelper::SetColor(std::string_view name, const engine::Color& color) {
    if (engine::Material* m = Prepare()) m->SetColor(name, color);
}

void MaterialColorHelper::SetColor(std::span<const std::string> names, const engine::Color& color) {
    for (const std::string& name : names)
        SetColor(name, color);
}

void MaterialColorHelper::SetColor(int colorID, const engine::Color& color) {
    if (engine::Material* m = Prepare()) m->SetColor(colorID, color);
}

void MaterialColorHelper::SetSharedMaterial(std::shared_ptr<engine::Material> instance) {
    Prepare();
    // A null instance clears the choice: the next write then copies `material`, since isShared is
    // now false.
    material_ = std::move(instance);
    isShared = false;
}

}  // namespace Quillmere
