/*
 * Draws the emblem in code and builds the splash canvas: backdrop, logo, title and progress bar.
 * Two components then share these graphics. SplashScreenFade holds the logo, backdrop and bar,
 * while SplashProgress fills the bar and makes the title follow the backdrop's alpha. The caller
 * still has to give SplashProgress its loader.
 */
#include "content/boot/SplashOverlay.h"

#include <cmath>
#include <memory>

#include "content/boot/SplashProgress.h"
#include "content/ui/UiBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/SplashScreenFade.h"

namespace content {
namespace {

constexpr const char* kGameName = "QUILLMERE ARENA";
constexpr engine::Color kBackdrop{0.07f, 0.08f, 0.12f, 1};
constexpr engine::Color kGold{0.95f, 0.72f, 0.3f, 1};
constexpr engine::Color kTitleColor{0.96f, 0.93f, 0.86f, 1};
constexpr engine::Color kTrack{0.2f, 0.21f, 0.27f, 1};

// The emblem: a ring with a quill's blade across it, white on transparent so that the image's
// colour tints it. Drawn once with a pixel of soft edge.
std::shared_ptr<engine::Sprite> EmblemSprite() {
    // The static keeps one reference, so later calls return the same sprite without drawing the
    // 65,536 pixels again.
    static std::shared_ptr<engine::Sprite> sprite = [] {
        constexpr int kSize = 256;
        auto texture =
            std::make_shared<engine::Texture2D>(kSize, kSize, engine::Color32(0, 0, 0, 0));
        texture->SetName("Emblem");
        texture->SetWrapMode(engine::TextureWrapMode::Clamp);
        const float c = kSize * 0.5f;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Offsets from the texture's centre to the pixel's centre, hence the added half.
                const float dx = x + 0.5f - c, dy = y + 0.5f - c;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Negative inside the ring, positive outside, in pixels. The middle radius is
                // 107.52 and the half-width 12.8, so the ring covers radii from 94.72 to 120.32.
                const float ring = std::abs(r - 0.42f * kSize) - 0.05f * kSize;
                // The blade: a thin lens along the diagonal, tapering to its tip.
                const float along = (dx + dy) * 0.70710678f, across = (dx - dy) * 0.70710678f;
                // The blade's half-width falls in a straight line from 21.76 pixels at the centre
                // to 0 at 128 along the diagonal; at 64 it is 10.88. The max stops it going
                // negative in the corners beyond the tips.
                const float half =
                    0.085f * kSize * std::max(0.0f, 1 - std::abs(along) / (0.5f * kSize));
                const float blade = std::abs(across) - half;
                // The smaller distance joins the two shapes: a pixel inside either one counts as
                // inside.
                const float d = std::min(ring, blade);
                // Turns distance into coverage: -0.5 or less is opaque, 0 gives half alpha, 0.5 or
                // more is clear.
                const float a = engine::Mathf::Clamp01(0.5f - d);
                texture->SetPixel(x, y, engine::Color(1, 1, 1, a));
            }
        }
        return engine::Sprite::Create(texture, {0, 0, kSize, kSize}, {0.5f, 0.5f}, 100);
    }();
    return sprite;
}

}  // namespace

Quillmere::SplashScreenFade& BuildSplashOverlay() {
    engine::GameObject& canvas = CreateOverlayCanvas("Splash", 100);
    auto& root = canvas.transform();
    engine::Image& backdrop =
        AddImage(CreateRect("Backdrop", root, {0, 0}, {1, 1}), kBackdrop, true);
    engine::Image& logo =
        AddImage(CreateRect("Logo", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {300, 300}), kGold);
    logo.SetSprite(EmblemSprite());
    engine::Text& title =
        AddText(CreateRect("Title", root, {0, 0.5f}, {1, 0.5f}, {0, -60}, {0, 80}), kGameName, 60,
                engine::TextAnchor::MiddleCenter, kTitleColor);
    // The track shows how far the bar has to go, so a part-filled bar never reads as stuck.
    engine::Image& track =
        AddImage(CreateRect("Bar", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -190}, {400, 12}), kTrack);
    // The fill stretches over the whole track, and its fill amount, not its width, shows the
    // progress.
    engine::Image& fill =
        AddImage(CreateRect("Fill", track.rectTransform(), {0, 0}, {1, 1}), kGold);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillOrigin(static_cast<int>(engine::Image::OriginHorizontal::Left));
    fill.SetFillAmount(0.0f);

    auto& fade = canvas.AddComponent<Quillmere::SplashScreenFade>();
    fade.logo = &logo;
    // The title is left out because SplashProgress copies the backdrop's alpha to it in every
    // LateUpdate.
    fade.splashSegments = {&backdrop, &track, &fill};
    // The loader must be set before the first LateUpdate. Without it and with the backdrop opaque,
    // the target is 0.5 * (1 + 0.85) = 0.925, and as progress never falls, the bar would stay
    // there.
    auto& progress = canvas.AddComponent<SplashProgress>();
    progress.fill = &fill;
    progress.title = &title;
    progress.backdrop = &backdrop;
    return fade;
}

}  // namespace content
