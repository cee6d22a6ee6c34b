/*
 * Both cycle calls go through BlendTo, which copies the chosen palette and starts the Blend
 * coroutine. Blend samples the present colours once, then on each frame mixes them with the copied
 * target into a scratch palette and passes that to SetPalette, which does the writing to renderers
 * and camera. Start colours, target and scratch palette are members reused by successive blends,
 * so a running blend has to be stopped before the next one begins.
 */
#include "src/effects/PaletteCycler.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "src/util/DevLog.h"

namespace Quillmere {

using engine::Color;

namespace {

constexpr const char* kChannel = "PaletteCycler";
constexpr const char* kMissingColor =
    "Tried to assign a rendere color whose index does not exist. Setting white instead.";

}  // namespace

void PaletteCycler::CycleRegular(int index) {
    const int count = static_cast<int>(regularPalettes.size());
    if (count == 0) return;
    // The remainder of a negative number is negative in C++, hence the added count: with 3
    // palettes, index -1 gives -1, then 2, and stays 2; index 4 gives 1, then 4, and wraps to 1.
    const int wrapped = ((index % count) + count) % count;
    BlendTo(regularPalettes[static_cast<std::size_t>(wrapped)]);
}

void PaletteCycler::CycleBoss() {
    BlendTo(bossPalette);
}

void PaletteCycler::BlendTo(const Palette& target) {
    // One blend at a time: a new one starts from wherever the last one got to.
    StopCoroutine(blend_);
    // A copy, because Blend keeps a pointer to target_ across frames; changes to the public
    // palettes during a blend do not reach it.
    target_ = target;
    blend_ = StartCoroutine(Blend());
}

Color PaletteCycler::CurrentColor(engine::Renderer& renderer) {
    if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(&renderer)) return sprite->color();
    return renderer.material()->color();
}

engine::Routine PaletteCycler::Blend() {
    const Palette* target = &target_;
    engine::Camera* camera = backgroundCamera.get();
    const Color cameraFrom = camera ? camera->backgroundColor() : Color::white;
    from_.clear();
    for (const auto& ref : affectedRenderers) {
        engine::Renderer* r = ref.get();
        if (!r) {
            DevLog::LogWarning(this, kChannel,
                               "Tried to lerp color for [NULL] renderer. Skipping instead.");
        }
        // A missing renderer still gets an entry, so that from_ keeps the same indices as
        // affectedRenderers and the palette's colours.
        from_.push_back(r ? CurrentColor(*r) : Color::white);
    }
    float passed = 0.0f;
    // With a cycleLerpTime of 0 or less the loop is skipped, which avoids the division and applies
    // the target at once. Otherwise k starts at 0 and stays below 1: at 1 second and 0.4-second
    // frames it is 0, 0.4 and 0.8, and the exact target is set after the loop.
    while (passed < cycleLerpTime) {
        const float k = passed / cycleLerpTime;
        between_.camColor = Color::Lerp(cameraFrom, target->camColor, k);
        between_.rendererColors.clear();
        for (std::size_t i = 0; i < from_.size(); ++i) {
            Color to = Color::white;
            if (i < target->rendererColors.size()) {
                to = target->rendererColors[i];
            } else {
                DevLog::LogWarning(this, kChannel, kMissingColor);
            }
            between_.rendererColors.push_back(Color::Lerp(from_[i], to, k));
        }
        SetPalette(between_);
        passed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    SetPalette(*target);
}

void PaletteCycler::SetPalette(const Palette& palette) {
    engine::Camera* camera = backgroundCamera.get();
    if (includeCamera && camera) camera->SetBackgroundColor(palette.camColor);
    for (std::size_t i = 0; i < affectedRenderers.size(); ++i) {
        engine::Renderer* r = affectedRenderers[i].get();
        if (!r) {
            DevLog::LogWarning(this, kChannel,
                               "Tried to set colors for [NULL] renderer. Skipping instead");
            continue;
        }
        Color color = Color::white;
        if (i < palette.rendererColors.size()) {
            color = palette.rendererColors[i];
        } else {
            DevLog::LogWarning(this, kChannel, kMissingColor);
        }
        if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(r)) {
            sprite->SetColor(color);
        } else {
            r->material()->SetColor(color);
        }
    }
}

}  // namespace Quillmere
