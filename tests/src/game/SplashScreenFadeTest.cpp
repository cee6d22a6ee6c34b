/*
 * Follows the splash overlay from its own scene into the game scene and through its fade. The
 * fixture registers both scenes and loads the splash, whose callback builds the overlay and fills
 * the references the tests look through. Frames of a fixed 0.3 s make each alpha value
 * predictable. One test lets the overlay destroy itself at the end, the other keeps it and finds
 * it hidden.
 */
#include "src/game/SplashScreenFade.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Quillmere {
namespace {

struct SplashTest : ::testing::Test {
    // Frames of 0.3 s make the frame in which the fade ends easy to name.
    engine::Runtime rt{engine::RuntimeOptions{.frameLength = 0.3}};
    // The references turn empty once their object is destroyed, which is how the tests see that
    // the overlay is gone.
    engine::Ref<SplashScreenFade> splash;
    engine::Ref<engine::Image> logo, segment;

    SplashTest() {
        // The callback runs when the scene is loaded, so the references stay empty until LoadScene
        // below.
        rt.RegisterScene("Splash", [this](engine::Scene&) {
            auto& root = engine::GameObject::Create("Splash");
            root.AddComponent<engine::RectTransform>();
            root.AddComponent<engine::Canvas>();
            logo = &engine::GameObject::Create("Logo", &root.transform()).AddComponent<engine::Image>();
            segment = &engine::GameObject::Create("Bar", &root.transform()).AddComponent<engine::Image>();
            // Three different colour channels reveal a fade that touches more than the alpha.
            segment->SetColor({0.2f, 0.4f, 0.6f, 1});
            auto& fade = root.AddComponent<SplashScreenFade>();
            fade.logo = logo.get();
            fade.splashSegments = {segment};
            splash = &fade;
        });
        rt.RegisterScene("MainGame", [](engine::Scene&) {});
        rt.LoadScene("Splash");
    }
};

TEST_F(SplashTest, SurvivesTheGameSceneLoadAndFadesOutOnlyWhenAsked) {
    EXPECT_EQ(SplashScreenFade::Instance(), splash.get());
    rt.LoadScene("MainGame");
    rt.Steps(3);
    ASSERT_TRUE(splash) << "the overlay stays on screen across the load";
    EXPECT_EQ(logo->color().a, 1.0f);

    // Alpha is 1 - t / length with a length of one second: 0.7 at t = 0.3, 0.1 at 0.9, and held at
    // 0 when t = 1.2 would give -0.2.
    SplashScreenFade::FadeOutScreen();  // frame of the call: t = 0.3
    EXPECT_NEAR(logo->color().a, 0.7f, 1e-5);
    EXPECT_NEAR(segment->color().a, 0.7f, 1e-5);
    EXPECT_NEAR(segment->color().b, 0.6f, 1e-5) << "only the alpha changes";
    rt.Steps(2);  // t = 0.9
    EXPECT_NEAR(logo->color().a, 0.1f, 1e-5);
    rt.Step();  // t = 1.2: alpha 0, but the routine ends only at its next resumption
    EXPECT_EQ(logo->color().a, 0.0f);
    ASSERT_TRUE(splash);
    EXPECT_FALSE(splash->didFadeOut);
    rt.Step();
    EXPECT_FALSE(splash) << "destroyed in the first frame after more than a second";
    EXPECT_FALSE(SplashScreenFade::HasInstance());
    SplashScreenFade::FadeOutScreen();  // nothing left to fade: no effect
}

TEST_F(SplashTest, AKeptOverlayIsHiddenAndLaterFadesDoNothing) {
    splash->destroyWhenDone = false;
    // The call covers t = 0.3 and the next frame t = 0.6, past the end; the frame after that
    // finishes the routine, so three steps leave one to spare.
    splash->fadeLength = 0.5f;
    splash->FadeOut();
    rt.Steps(3);
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->didFadeOut);
    EXPECT_FALSE(splash->gameObject().activeSelf());
    EXPECT_EQ(SplashScreenFade::Instance(), splash.get());
    // A fade that began again would set the alpha to 1 - 0.3 / 0.5 = 0.4 within this call; it
    // stays 0.
    SplashScreenFade::FadeOutScreen();
    EXPECT_EQ(logo->color().a, 0.0f);
}

}  // namespace
}  // namespace Quillmere
