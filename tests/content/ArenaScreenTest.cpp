#include <gtest/gtest.h>

#include <cstdlib>

#include "content/game/Arena.h"
#include "content/game/Hud.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/game/UIController.h"
#include "src/ui/UI_Fillbar.h"
#include "tests/content/ScreenFixture.h"

namespace content::test {
namespace {

class ArenaScreen : public ScreenTest {
protected:
    Quillmere::UIController* hud = nullptr;

    void Open() {
        rt().RegisterScene("Arena", [this](engine::Scene&) {
            BuildArena();
            hud = &BuildHud();
        });
        ASSERT_TRUE(rt().LoadScene("Arena"));
        Play(2);
        Capture("arena");
    }

    // The floor's stone, lit or in shadow: a light, faintly warm grey. Walls and the terrace are
    // bluer, the pillars, the wood and the HUD's bar far warmer.
    static bool FloorLike(engine::Color32 c) {
        return c.r > 95 && c.r >= c.g && c.g >= c.b && c.r - c.b >= 10 && c.r - c.b <= 70;
    }

    // Neighbours across a strong edge, the middle pixel near their average: an edge pixel the
    // multisampling covered partly. A hard edge steps from one side to the other instead.
    int SmoothEdges(int& strong) const {
        int smooth = 0;
        strong = 0;
        for (int y = 0; y < H(); y += 2) {
            for (int x = 1; x + 1 < W(); ++x) {
                const engine::Color32 l = At(x - 1, y), p = At(x, y), r = At(x + 1, y);
                const int step = std::abs(l.r - r.r) + std::abs(l.g - r.g) + std::abs(l.b - r.b);
                if (step < 120) continue;
                ++strong;
                const int off = std::abs(2 * p.r - l.r - r.r) + std::abs(2 * p.g - l.g - r.g) +
                                std::abs(2 * p.b - l.b - r.b);
                smooth += off < step;  // within a quarter of the step from the average, doubled
            }
        }
        return smooth;
    }
};

TEST_P(ArenaScreen, TheFloorFillsTheScreenWithSmoothEdgesUnderAHudOfTheSameSize) {
    Open();

    int floor = 0;
    for (const engine::Color32& c : pixels())
        floor += FloorLike(c);
    const float share = static_cast<float>(floor) / static_cast<float>(pixels().size());
    // A tall screen is filled across; a wide one holds the floor's length top to bottom.
    EXPECT_GT(share, W() < H() ? 0.4f : 0.2f) << "the floor covers " << share << " of the frame";

    int strong = 0;
    const int smooth = SmoothEdges(strong);
    ASSERT_GT(strong, 200) << "the pillars, walls and HUD give the frame edges";
    // Single-sampled, text and soft shadows still give about a quarter; multisampled, over half.
    EXPECT_GT(smooth, strong * 45 / 100)
        << smooth << " of " << strong << " edge pixels are blended";

    // The HUD is the portrait layout fitted inside the screen: scaled by the screen's width when
    // tall, by its height when wide, never blown up past its share of the shorter side; every
    // counter shows whole on the screen.
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->healthBar);
    const auto* barRect = hud->healthBar->GetComponent<engine::RectTransform>();
    ASSERT_NE(barRect, nullptr);
    const engine::Rect bar = ScreenRect(*barRect);
    EXPECT_NEAR(bar.height, 30.0f * uiScale(), 1.0f) << bar;
    EXPECT_LE(bar.height, 0.045f * static_cast<float>(std::min(W(), H()))) << bar;
    const engine::Rect screen(0, 0, static_cast<float>(W()), static_cast<float>(H()));
    for (const engine::Text* counter : {hud->waveCounter.get(), hud->goldCounter.get()}) {
        ASSERT_NE(counter, nullptr);
        EXPECT_TRUE(ShowsWhole(*counter, screen));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ArenaScreen, ::testing::ValuesIn(kPlayerSizes), SizeName);

}  // namespace
}  // namespace content::test
