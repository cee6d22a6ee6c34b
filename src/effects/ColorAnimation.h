#pragma once
// Animates one colour property of a material from startColor to toColor along animationCurve
// (its time at `speed`), ending on the curve's last key unless noStop. The material is a
// renderer's own instance: the one whose name starts with `material`'s, or instance number
// nullMaterialID when no material is named; without a renderer, or when nothing matches, it is
// `material` itself.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Quillmere {

class ColorAnimation : public engine::Behaviour {
public:
    engine::Ref<engine::Renderer> renderer;
    std::shared_ptr<engine::Material> material;
    bool autoInstantiate = true;
    engine::Color startColor;
    engine::Color toColor;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float speed = 1.0f;
    bool noStop = false;
    std::string colorName = "_Color";
    int nullMaterialID = 0;

    void Start() override;

    void InstantiateMaterial();
    // Animates a new copy of `mat` from now on, and returns it.
    std::shared_ptr<engine::Material> InstantiateMaterial(const engine::Material& mat);

    void StartAnim();
    void StartAnim(const engine::Color& from, const engine::Color& to);
    // Stops the animation and sets the material's main colour.
    void Stop(const engine::Color& set);

    bool IsAnimating() const { return routine_.isRunning(); }
    // The material being animated; null until one is chosen.
    const std::shared_ptr<engine::Material>& Animated() const { return update_; }

private:
    engine::Routine Animate();
    void Write(float time);

    std::vector<std::shared_ptr<engine::Material>> matArray_;
    int colorID_ = 0;
    std::shared_ptr<engine::Material> update_;
    engine::Coroutine routine_;
};

}  // namespace Quillmere
