#pragma once
// Scrolls a texture of its own copy of `sourceMaterial` by `speed` (texture widths a second),
// each component kept within (-10, 10) so that the offset keeps its float precision however long
// it runs. setMaterial hands the copy to whoever draws with it.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "src/game/Events.h"

namespace Quillmere {

class AnimatedTextureOffset : public engine::Behaviour {
public:
    engine::Vector2 speed = engine::Vector2(1.0f, 1.0f);
    std::shared_ptr<engine::Material> sourceMaterial;
    std::string textureName = "_MainTex";
    MaterialEvent setMaterial;

    void Start() override { Setup(); }
    void Setup();
    void Update() override;

    // The scrolling copy; null before Setup.
    const std::shared_ptr<engine::Material>& SharedMaterial() const { return material_; }
    const engine::Vector2& Value() const { return value_; }

private:
    std::shared_ptr<engine::Material> material_;
    int textureNameID_ = 0;
    engine::Vector2 value_ = engine::Vector2::zero;
};

}  // namespace Quillmere
