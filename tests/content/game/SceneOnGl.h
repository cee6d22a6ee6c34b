#pragma once
// Whole scenes drawn in a real window: the game's GL backend under the platform's window, and
// what a frame shows round a point of the world.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlesRenderBackend.h"
#include "tests/content/game/FightScene.h"
#include "tests/support/GlTestSupport.h"

namespace fighttest {

// For a scene fixture's `beforeScenes`: the scenes draw through GL into the shared window.
inline void DrawThroughGl(engine::Runtime& runtime) {
    runtime.AddSystem<engine::Platform>();
    auto gl = engine::GlesRenderBackend::Create();
    ASSERT_NE(gl, nullptr);
    engine::RenderSystem::Get().SetBackend(std::move(gl));
}

// Pixels of a `width`×`height` frame within `radius` of where `world` lands on screen that pass
// `is`.
inline int CountNear(const std::vector<engine::Color32>& pixels, int width, int height,
                     engine::Vector3 world, int radius,
                     const std::function<bool(engine::Color32)>& is) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    int count = 0;
    for (int y = static_cast<int>(s.y) - radius; y <= static_cast<int>(s.y) + radius; ++y)
        for (int x = static_cast<int>(s.x) - radius; x <= static_cast<int>(s.x) + radius; ++x)
            if (x >= 0 && y >= 0 && x < width && y < height &&
                is(pixels[static_cast<std::size_t>(y * width + x)]))
                ++count;
    return count;
}

// The game scene with the fight, drawn in the shared window.
class FightOnGlTest : public glt::GlTest, public FightScene {
protected:
    void SetUp() override {
        glt::GlTest::SetUp();
        beforeScenes = DrawThroughGl;
    }
    void TearDown() override {
        Shutdown();
        glt::GlTest::TearDown();
    }

    int CountNear(const std::vector<engine::Color32>& pixels, engine::Vector3 world, int radius,
                  const std::function<bool(engine::Color32)>& is) const {
        return fighttest::CountNear(pixels, W(), H(), world, radius, is);
    }
};

}  // namespace fighttest
