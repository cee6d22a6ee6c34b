// The first run's hints drawn in a real window: in each phase the hand (light, with its dark
// edge) stands where the hint put it, over the arena, with the caption's panel under it. Each
// phase's frame is written as a PNG (kept in QUILL_TUTORIAL_SHOTS when that names a folder).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/game/TutorialHintDirector.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlesRenderBackend.h"
#include "engine/ui/RectTransform.h"
#include "src/tutorial/Tutorial.h"
#include "src/tutorial/TutorialHandMoving.h"
#include "src/tutorial/TutorialHandRelease.h"
#include "src/ui/kit/SetTextCore.h"
#include "tests/content/game/FightScene.h"
#include "tests/support/GlTestSupport.h"

namespace fighttest {
namespace {

class TutorialOnGl : public glt::GlTest, public FightScene {
protected:
    void TearDown() override {
        Shutdown();
        glt::GlTest::TearDown();
    }

    content::TutorialHintDirector& Director() const {
        return *Tutorial::i->tutorialHandAnimator->gameObject()
                    .GetComponent<content::TutorialHintDirector>();
    }

    bool WaitForPhase(int phase) {
        return StepUntil(
            [&] {
                return !Tutorial::i->transitioning && Tutorial::i->phase == phase - 1 &&
                       Director().ShownPhase() == phase;
            },
            3);
    }

    // Draws a frame, writes it, and reads it back (rows bottom to top).
    std::vector<engine::Color32> Capture(const std::string& name) {
        rt->Step();
        std::vector<engine::Color32> pixels;
        EXPECT_TRUE(engine::Screenshot::ReadPixels(W(), H(), pixels));
        EXPECT_TRUE(engine::Screenshot::WritePng((dir / (name + ".png")).string(), W(), H()));
        if (const char* keep = std::getenv("QUILL_TUTORIAL_SHOTS"))
            engine::Screenshot::WritePng(std::string(keep) + "/" + name + ".png", W(), H());
        window().SwapBuffers();
        return pixels;
    }

    // Pixels in the box of half-size `half` round `centre` (screen pixels) that pass `is`.
    template <typename Is>
    int CountIn(const std::vector<engine::Color32>& pixels, Vector3 centre, int half, Is is) const {
        int count = 0;
        for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y)
            for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half;
                 ++x)
                if (x >= 0 && y >= 0 && x < W() && y < H() &&
                    is(pixels[static_cast<std::size_t>(y * W() + x)]))
                    ++count;
        return count;
    }

    // The hand's palm lies below and a little right of its fingertip; the caption panel is dark.
    void ExpectHint(const std::vector<engine::Color32>& pixels, const engine::Transform& hand,
                    const char* phase) {
        SCOPED_TRACE(phase);
        const auto handFill = [](engine::Color32 c) { return c.r > 235 && c.g > 225 && c.b > 205; };
        const auto dark = [](engine::Color32 c) { return c.r < 70 && c.g < 70 && c.b < 90; };
        const Vector3 palm = hand.position() + Vector3(10, -75, 0);
        EXPECT_GT(CountIn(pixels, palm, 45, handFill), 2500) << "the hand";
        EXPECT_GT(CountIn(pixels, palm, 90, dark), 300) << "its edge";
        const engine::Transform& caption = *Director().caption->transform().parent();
        EXPECT_GT(CountIn(pixels, caption.position(), 40, dark), 2500) << "the caption's panel";
    }
};

TEST_F(TutorialOnGl, EachPhaseShowsItsHandAndCaptionOverTheArena) {
    firstRun = true;
    waves = true;
    beforeScenes = [](engine::Runtime& runtime) {
        runtime.AddSystem<engine::Platform>();
        auto gl = engine::GlesRenderBackend::Create();
        ASSERT_NE(gl, nullptr);
        engine::RenderSystem::Get().SetBackend(std::move(gl));
    };
    Boot();

    ASSERT_TRUE(WaitForPhase(1));
    rt->StepSeconds(0.9);  // shown, and partway down its swipe
    const std::vector<engine::Color32> dodge = Capture("tutorial-phase1");
    ExpectHint(dodge, *Director().swipeHand->hand, "dodge");
    EXPECT_LT(Director().swipeHand->hand->position().y, Director().swipeFrom->position().y - 40)
        << "the hand swipes down the screen";

    Swipe({0, -220});
    ASSERT_TRUE(WaitForPhase(2));
    rt->StepSeconds(0.9);
    const std::vector<engine::Color32> dash = Capture("tutorial-phase2");
    ExpectHint(dash, *Director().swipeHand->hand, "dash");
    EXPECT_GT(Director().swipeHand->hand->position().y, Director().swipeFrom->position().y + 40)
        << "the hand swipes up at the dummy";

    Swipe({0, 220});
    ASSERT_TRUE(WaitForPhase(3));
    rt->StepSeconds(0.9);
    const std::vector<engine::Color32> fight = Capture("tutorial-phase3");
    ExpectHint(fight, *Director().fightHand->hand, "fight");
}

}  // namespace
}  // namespace fighttest
