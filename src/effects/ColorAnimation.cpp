#include "src/effects/ColorAnimation.h"

#include "engine/core/Time.h"
#include "engine/render/Shader.h"

namespace Quillmere {

using engine::Color;
using engine::Material;

void ColorAnimation::Start() {
    if (autoInstantiate) InstantiateMaterial();
}

void ColorAnimation::InstantiateMaterial() {
    colorID_ = engine::Shader::PropertyToID(colorName);
    update_ = material;
    engine::Renderer* target = renderer.get();
    if (!target) return;
    matArray_ = target->materials();
    if (!material) {
        // An index the renderer has no instance for animates nothing rather than reading past
        // its materials.
        const auto index = static_cast<std::size_t>(nullMaterialID);
        update_ = nullMaterialID >= 0 && index < matArray_.size() ? matArray_[index] : nullptr;
        return;
    }
    for (const auto& instance : matArray_) {
        if (instance && instance->name().starts_with(material->name())) {
            update_ = instance;
            return;
        }
    }
}

std::shared_ptr<Material> ColorAnimation::InstantiateMaterial(const Material& mat) {
    colorID_ = engine::Shader::PropertyToID(colorName);
    update_ = std::make_shared<Material>(mat);
    return update_;
}

void ColorAnimation::StartAnim() {
    StopCoroutine(routine_);
    routine_ = StartCoroutine(Animate());
}

void ColorAnimation::StartAnim(const Color& from, const Color& to) {
    startColor = from;
    toColor = to;
    StartAnim();
}

void ColorAnimation::Stop(const Color& set) {
    StopCoroutine(routine_);
    if (update_) update_->SetColor(set);
}

engine::Routine ColorAnimation::Animate() {
    float timer = 0.0f;
    const int keys = animationCurve.length();
    const float end = keys > 0 ? animationCurve[keys - 1].time : 0.0f;
    while (noStop || timer < end) {
        Write(timer);
        timer += engine::Time::deltaTime() * speed;
        co_await engine::NextFrame();
    }
    // The last frame's time falls short of the end: without this the colour would stop a step
    // before the one it animates to.
    Write(end);
}

void ColorAnimation::Write(float time) {
    if (update_) {
        update_->SetColor(colorID_,
                          Color::Lerp(startColor, toColor, animationCurve.Evaluate(time)));
    }
}

}  // namespace Quillmere
