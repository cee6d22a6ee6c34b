#pragma once
// Drives the splash while it waits: the bar fills over the real wait (the delay before the game
// scene loads, then the load itself, finishing when the overlay starts to fade), the title fades
// with the overlay's backdrop, and the glyphs every screen uses are drawn into the font's atlas
// now, so that the first frames of the game lay text out without rasterising anything.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Quillmere {
class LoadNextSceneAfter;
}

namespace content {

class SplashProgress : public engine::Behaviour {
public:
    // The share of the bar the delay fills; the load fills the rest.
    static constexpr float kDelayShare = 0.85f;
    // The characters warmed: printable ASCII and the consent screen's check mark.
    static const char* WarmedCharacters();

    engine::Ref<engine::Image> fill;  // a horizontally filled image
    engine::Ref<engine::Text> title;  // fades with `backdrop`
    engine::Ref<engine::Image> backdrop;
    engine::Ref<Quillmere::LoadNextSceneAfter> loader;  // in the first scene; gone once it loads

    void Start() override;
    void LateUpdate() override;

    float progress() const { return progress_; }

private:
    double started_ = 0.0;
    float progress_ = 0.0f;
};

}  // namespace content
