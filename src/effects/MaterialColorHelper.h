#pragma once
// Writes colour properties to a material: to `material` itself while isShared, otherwise to a
// copy of it made at the first write, so that one object can change colour without changing
// every object that shares the material.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace Quillmere {

class MaterialColorHelper {
public:
    bool isShared = true;
    std::shared_ptr<engine::Material> material;

    void SetColor(std::string_view name, const engine::Color& color);
    void SetColor(std::span<const std::string> names, const engine::Color& color);
    void SetColor(int colorID, const engine::Color& color);
    // Writes to `instance` from now on, as a material of its own.
    void SetSharedMaterial(std::shared_ptr<engine::Material> instance);

    // The material that is written; null before the first write.
    const std::shared_ptr<engine::Material>& Written() const { return material_; }

private:
    // The material to write to, chosen at the first write; null when there is none.
    engine::Material* Prepare();

    std::shared_ptr<engine::Material> material_;
};

}  // namespace Quillmere
