#include <gtest/gtest.h>

#include "content/boot/SplashOverlay.h"
#include "content/boot/SplashProgress.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Font.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/game/LoadNextSceneAfter.h"
#include "src/game/SplashScreenFade.h"
#include "tests/content/ScreenFixture.h"

namespace content::test {
namespace {

class SplashScreen : public ScreenTest {};

// Half-way through the wait: the name shows whole, and the bar has filled about as far as the
// wait has gone, over a track that shows the rest.
TEST_P(SplashScreen, ShowsTheNameAndABarFillingOverTheWait) {
    Quillmere::SplashScreenFade* fade = nullptr;
    SplashProgress* progress = nullptr;
    rt().RegisterScene("Splash", [&](engine::Scene&) {
        fade = &BuildSplashOverlay();
        progress = fade->GetComponent<SplashProgress>();
        auto& loader =
            engine::GameObject::Create("LoadGame").AddComponent<Quillmere::LoadNextSceneAfter>();
        loader.delay = 3;
        loader.sceneName = "Nowhere";
        progress->loader = loader;
    });
    ASSERT_TRUE(rt().LoadScene("Splash"));
    ASSERT_NE(progress, nullptr);
    Play(89);  // 1.5 s
    Capture("splash");

    EXPECT_NEAR(progress->progress(), 0.5f * SplashProgress::kDelayShare, 0.03f);
    const engine::Rect bar = ScreenRect(progress->fill->rectTransform());
    const auto gold = [](engine::Color32 c) { return c.r > 200 && c.g > 140 && c.b < 120; };
    const float filled = static_cast<float>(Count(bar, gold)) / (bar.width * bar.height);
    EXPECT_NEAR(filled, progress->progress(), 0.06f) << "the bar shows the progress";
    EXPECT_LT(filled, 0.9f) << "a full bar would read as stuck";

    const engine::Rect screen(0, 0, static_cast<float>(W()), static_cast<float>(H()));
    ASSERT_TRUE(progress->title);
    EXPECT_TRUE(ShowsWhole(*progress->title, screen));
    const auto light = [](engine::Color32 c) { return c.r > 200 && c.g > 200 && c.b > 180; };
    EXPECT_GT(Count(ScreenRect(progress->title->rectTransform()), light),
              400 * uiScale() * uiScale())
        << "the name is drawn";

    // The glyphs of every screen were drawn while the splash showed: laying out the HUD's and the
    // consent screen's words draws nothing more into the atlas.
    const auto& font = engine::Font::Default();
    ASSERT_NE(font, nullptr);
    const std::uint64_t atlas = font->atlas()->version();
    engine::TextGenerator generator;
    std::vector<engine::UIVertex> vertices;
    engine::TextGenerationSettings settings;
    settings.font = font.get();
    settings.fontSize = 52;
    generator.Populate("WAVE 12 GOLD 3,450 Accept and play \u2714 (privacy policy).", settings,
                       vertices);
    EXPECT_EQ(font->atlas()->version(), atlas);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SplashScreen, ::testing::ValuesIn(kPlayerSizes), SizeName);

}  // namespace
}  // namespace content::test
