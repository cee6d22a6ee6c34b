/*
 * Setup copies the source material once and hands the copy out; Update then moves that copy's
 * texture offset every frame. Update relies on the property id and starting offset that Setup
 * read, and does nothing until a copy exists.
 */
#include "src/effects/AnimatedTextureOffset.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Shader.h"
#include "src/util/DevLog.h"

namespace Quillmere {

void AnimatedTextureOffset::Setup() {
    if (!sourceMaterial) {
        DevLog::LogError(this, "AnimatedTextureOffset", "No source material to scroll");
        return;
    }
    material_ = std::make_shared<engine::Material>(*sourceMaterial);
    textureNameID_ = engine::Shader::PropertyToID(textureName);
    value_ = material_->GetTextureOffset(textureNameID_);
    setMaterial.Invoke(material_);
}

void AnimatedTextureOffset::Update() {
    if (!material_) return;
    const float dt = engine::Time::deltaTime();
    // fmod keeps the sign of its first operand: 9.75 + 0.5 wraps to 0.25, and -9.75 - 0.5 to
    // -0.25.
    value_.x = std::fmod(value_.x + speed.x * dt, 10.0f);
    value_.y = std::fmod(value_.y + speed.y * dt, 10.0f);
    material_->SetTextureOffset(textureNameID_, value_);
}

}  // namespace Quillmere
